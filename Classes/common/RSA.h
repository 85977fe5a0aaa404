#pragma once
// Textbook RSA on small decimal big numbers, offered as a library interface; the client itself does
// not use it.  It gives NO security: the primes have 10 and 11 digits (the modulus is about 70 bits,
// factored in moments), there is no padding, and every character is enciphered on its own.  Do not
// use it to protect anything.  Random digits come from the system's strong random source.
//
// A number is an array of 100 ints: elements 0 to 97 are decimal digits, least significant first;
// element 98 is the sign marker (45, the character "-", for negative; any other value is
// non-negative); element 99 is the number of digits in use (1 for zero).  Results go into arrays the
// caller provides; results may share storage with the arguments.  Digits beyond the 98th are dropped.
#include <string>

class RSA {
public:
    static constexpr int kSize = 100;
    static constexpr int kMaxDigits = 98;
    static constexpr int kSignIndex = 98;
    static constexpr int kCountIndex = 99;
    static constexpr int kNegative = 45;

    RSA() = default;
    ~RSA() = default;
    RSA& operator=(const RSA&) = default;

    int cmp(int* a, int* b);                         // 1, -1 or 0 by magnitude; signs not looked at
    void mov(int* src, int* dst);
    void add(int* a, int* b, int* r);                // signed
    void sub(int* a, int* b, int* r);                // signed
    void mul(int* a, int* b, int* r);                // signed
    void divt(int* a, int* b, int* quotient, int* remainder); // magnitudes; b = 0 gives 0 and a
    void mod(int* a, int* b, int* r);                // magnitude of a mod b; a itself when b = 0
    void mulmod(int* a, int* b, int* m, int* r);
    void expmod(int* base, int* exponent, int* m, int* r); // r takes base's sign marker
    int is_prime_san(int* n);                        // Fermat test with the bases 2, 3, 5 and 7
    int coprime(int* a, int* b);                     // 1 when the greatest common divisor is 1
    void prime_random(int* p, int* q);               // 10-digit p ending in 1, 11-digit q ending in 3
    void erand(int* e, int* phi);                    // 5-digit e coprime with phi
    void rsad(int* e, int* phi, int* d);             // d = e^-1 mod phi, non-negative
    unsigned long rsa(unsigned long p, unsigned long q, unsigned long e); // the same on machine integers
    bool RSAKey();                                   // fills p, q, n, phi, e and d
    // Each byte of the text becomes: "1" (non-negative) or "0" (negative character value), the
    // digit count of its cipher number as two digits, then its digits, least significant first.
    std::string tencrypto(int* key, int* n, char* text);
    std::string tdecrypto(int* key, int* n, std::string cipher); // stops at a malformed group

    int p[kSize] = {};
    int q[kSize] = {};
    int n[kSize] = {};
    int d[kSize] = {};
    int e[kSize] = {};
    int phi[kSize] = {};
    int pMinus1[kSize] = {};
    int qMinus1[kSize] = {};
    int attempt = 0; // random candidates drawn since the last RSAKey began
};
