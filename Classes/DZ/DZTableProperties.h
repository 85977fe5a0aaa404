#pragma once
// Field declarations of the hold'em table data: each field behind a virtual getter and setter
// pair (a bool getter is named is...), in field order.
#include <string>

#define DZ_PROPERTY(Type, name, Name, initial)                  \
public:                                                         \
    virtual Type get##Name() const { return name; }             \
    virtual void set##Name(Type value) { name = value; }        \
private:                                                        \
    Type name = initial;

#define DZ_BOOL_PROPERTY(name, Name, initial)                   \
public:                                                         \
    virtual bool is##Name() const { return name; }              \
    virtual void set##Name(bool value) { name = value; }        \
private:                                                        \
    bool name = initial;

#define DZ_TEXT_PROPERTY(name, Name)                                        \
public:                                                                     \
    virtual std::string get##Name() const { return name; }                  \
    virtual void set##Name(const std::string& value) { name = value; }      \
private:                                                                    \
    std::string name;
