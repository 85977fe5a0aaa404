/*
 * Each macro expands inside a class body to a private field with its initial value and public
 * virtual accessors. An expansion ends in a private section, so members declared after it need
 * their own access label to be public.
 */
#pragma once
// Fields of the games' data records, each behind a virtual getter and setter pair, in field order.
#include <string>

// A Type containing a comma, such as a two-argument template, needs an alias, or the preprocessor
// splits it.
#define RECORD_PROPERTY(Type, name, Name, initial)              \
public:                                                         \
    virtual Type get##Name() const { return name; }             \
    virtual void set##Name(Type value) { name = value; }        \
private:                                                        \
    Type name = initial;

#define RECORD_TEXT_PROPERTY(name, Name, initial)                           \
public:                                                                     \
    virtual std::string get##Name() const { return name; }                  \
    virtual void set##Name(const std::string& value) { name = value; }      \
private:                                                                    \
    std::string name = initial;

// The getter is named is##Name, not get##Name.
#define RECORD_BOOL_PROPERTY(name, Name, initial)               \
public:                                                         \
    virtual bool is##Name() const { return name; }              \
    virtual void set##Name(bool value) { name = value; }        \
private:                                                        \
    bool name = initial;
