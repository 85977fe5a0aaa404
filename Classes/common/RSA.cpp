/*
 * Does signed decimal arithmetic digit by digit and builds key generation and per-character
 * encryption on it. The arithmetic helpers assemble each result in a local array before copying it
 * out, which is what lets a result overwrite an argument. Division repeatedly subtracts shifted
 * divisors, and the modular powers, the primality test and the modular inverse all rest on it.
 * RSAKey must run its steps in order, since later ones read numbers that earlier ones stored in
 * the object.
 */
#include "RSA.h"

#include <sodium.h>

#include <cstring>

namespace {

const int N = RSA::kSize;
const int kMax = RSA::kMaxDigits;

struct Num {
    int v[N];
};

// Clamps the stored count into 1..98, so an array holding 0 or 150 there still gives loop bounds
// inside the digit area.
int digitCount(const int* a)
{
    int c = a[RSA::kCountIndex];
    return c < 1 ? 1 : c > kMax ? kMax : c;
}

int digitAt(const int* a, int i)
{
    if (i >= digitCount(a))
        return 0;
    int digit = a[i];
    return digit < 0 || digit > 9 ? 0 : digit; // stray values in caller arrays count as 0
}

bool negative(const int* a) { return a[RSA::kSignIndex] == RSA::kNegative; }

// The do-while writes one digit even for 0, giving the count of 1 that isZero looks for; 305 is
// stored as 5, 0, 3 with count 3.
void setNumber(int* a, unsigned long long value)
{
    std::memset(a, 0, sizeof(int) * N);
    int i = 0;
    do {
        a[i++] = static_cast<int>(value % 10);
        value /= 10;
    } while (value && i < kMax);
    a[RSA::kCountIndex] = i;
}

// Drops leading zeros, keeping at least one digit; clears the unused digits.
void normalise(int* a, int count)
{
    if (count > kMax)
        count = kMax;
    while (count > 1 && a[count - 1] == 0)
        --count;
    for (int i = count; i < kMax; ++i)
        a[i] = 0;
    a[RSA::kCountIndex] = count;
}

// Expects a normalised number: three 0 digits with a count of 3 are not recognised as zero.
bool isZero(const int* a) { return digitCount(a) == 1 && digitAt(a, 0) == 0; }

int compareMagnitude(const int* a, int* b)
{
    int ca = digitCount(a), cb = digitCount(b);
    // Counts of callers' arrays may carry leading zeros: compare by value.
    int top = ca > cb ? ca : cb;
    for (int i = top - 1; i >= 0; --i) {
        int x = digitAt(a, i), y = digitAt(b, i);
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

void addMagnitude(const int* a, const int* b, int* r)
{
    int out[N] = {};
    int ca = digitCount(a), cb = digitCount(b);
    int top = ca > cb ? ca : cb;
    int carry = 0;
    for (int i = 0; i < top && i < kMax; ++i) {
        int s = digitAt(a, i) + digitAt(b, i) + carry;
        out[i] = s % 10;
        carry = s / 10;
    }
    if (carry && top < kMax)
        out[top++] = carry;
    std::memcpy(r, out, sizeof(out));
    normalise(r, top);
}

// |a| - |b| for |a| >= |b|.
void subMagnitude(const int* a, const int* b, int* r)
{
    int out[N] = {};
    int top = digitCount(a);
    int borrow = 0;
    for (int i = 0; i < top; ++i) {
        int s = digitAt(a, i) - digitAt(b, i) - borrow;
        // For 52 - 7 the units give -5, stored as 5 with a borrow, and the tens give 5 - 0 - 1 =
        // 4, so the result is 45.
        borrow = s < 0;
        out[i] = s < 0 ? s + 10 : s;
    }
    std::memcpy(r, out, sizeof(out));
    normalise(r, top);
}

// Equal signs add the magnitudes; otherwise the smaller is taken from the larger, whose sign wins:
// 5 + (-8) becomes -(8 - 5) = -3. The signs arrive as values, so they survive when r overwrites a
// or b.
void signedAdd(const int* a, bool aNeg, const int* b, bool bNeg, int* r)
{
    bool resultNeg;
    if (aNeg == bNeg) {
        addMagnitude(a, b, r);
        resultNeg = aNeg;
    } else if (compareMagnitude(a, const_cast<int*>(b)) >= 0) {
        subMagnitude(a, b, r);
        resultNeg = aNeg;
    } else {
        subMagnitude(b, a, r);
        resultNeg = bNeg;
    }
    r[RSA::kSignIndex] = resultNeg && !isZero(r) ? RSA::kNegative : 0;
}

// r = |a| * 10^k
void shiftUp(const int* a, int k, int* r)
{
    int out[N] = {};
    int ca = digitCount(a);
    for (int i = 0; i < ca && i + k < kMax; ++i)
        out[i + k] = digitAt(a, i);
    std::memcpy(r, out, sizeof(out));
    normalise(r, ca + k);
}

int randomDigit(bool nonZero)
{
    return nonZero ? 1 + static_cast<int>(randombytes_uniform(9)) : static_cast<int>(randombytes_uniform(10));
}

// The top digit is drawn from 1 to 9, so the number has exactly the requested length; the caller
// fixes the units digit.
void randomNumber(int* a, int digits, int lowest)
{
    std::memset(a, 0, sizeof(int) * N);
    a[0] = lowest;
    for (int i = 1; i < digits - 1; ++i)
        a[i] = randomDigit(false);
    a[digits - 1] = randomDigit(true);
    a[RSA::kCountIndex] = digits;
}

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

int RSA::cmp(int* a, int* b) { return compareMagnitude(a, b); }

void RSA::mov(int* src, int* dst) { std::memmove(dst, src, sizeof(int) * N); }

void RSA::add(int* a, int* b, int* r) { signedAdd(a, negative(a), b, negative(b), r); }

void RSA::sub(int* a, int* b, int* r) { signedAdd(a, negative(a), b, !negative(b), r); }

void RSA::mul(int* a, int* b, int* r)
{
    int out[N] = {};
    int ca = digitCount(a), cb = digitCount(b);
    for (int i = 0; i < ca; ++i) {
        int x = digitAt(a, i);
        if (!x)
            continue;
        // Columns collect raw products and carry later; at most 98 products of 81 meet in one,
        // 7938, well inside an int.
        for (int j = 0; j < cb && i + j < kMax; ++j)
            out[i + j] += x * digitAt(b, j);
    }
    int carry = 0;
    for (int i = 0; i < kMax; ++i) {
        int s = out[i] + carry;
        out[i] = s % 10;
        carry = s / 10;
    }
    // Both signs are read before r is written, because r may be a or b.
    bool neg = negative(a) != negative(b);
    std::memcpy(r, out, sizeof(out));
    normalise(r, ca + cb);
    r[kSignIndex] = neg && !isZero(r) ? kNegative : 0;
}

void RSA::divt(int* a, int* b, int* quotient, int* remainder)
{
    int rest[N], q[N] = {};
    std::memcpy(rest, a, sizeof(rest));
    normalise(rest, digitCount(rest));
    rest[kSignIndex] = 0;
    if (isZero(b) || compareMagnitude(rest, b) < 0) {
        setNumber(quotient, 0);
        mov(rest, remainder);
        return;
    }
    int top = digitCount(rest) - digitCount(b);
    // Long division from the highest power of ten: for 157 / 12, top is 1, 120 fits once and
    // leaves 37, then 12 fits three times and leaves 1, so the quotient is 13. With a normalised b
    // each count stays below 10.
    for (int k = top; k >= 0; --k) {
        int shifted[N];
        shiftUp(b, k, shifted);
        int count = 0;
        while (compareMagnitude(rest, shifted) >= 0) {
            subMagnitude(rest, shifted, rest);
            ++count;
        }
        q[k] = count;
    }
    normalise(q, top + 1);
    q[kSignIndex] = 0;
    rest[kSignIndex] = 0;
    mov(q, quotient);
    mov(rest, remainder);
}

void RSA::mod(int* a, int* b, int* r)
{
    int q[N];
    divt(a, b, q, r);
}

void RSA::mulmod(int* a, int* b, int* m, int* r)
{
    int product[N];
    // The whole product is formed before it is reduced, so it must fit 98 digits; factors of up to
    // 49 digits keep within that.
    mul(a, b, product);
    mod(product, m, r);
}

// Square-and-multiply: acc * power^e keeps the same value modulo m through each pass. For exponent
// 5 the first pass leaves acc = x, power = x^2, e = 2, the second power = x^4, e = 1, and the
// final multiplication gives x^5.
void RSA::expmod(int* base, int* exponent, int* m, int* r)
{
    int sign = base[kSignIndex];
    int power[N], acc[N], e[N], two[N], q[N], rem[N];
    mov(base, power);
    power[kSignIndex] = 0;
    setNumber(acc, 1);
    mov(exponent, e);
    e[kSignIndex] = 0;
    normalise(e, digitCount(e));
    setNumber(two, 2);
    if (isZero(e)) {
        mod(acc, m, r); // x^0 = 1
        r[kSignIndex] = sign;
        return;
    }
    int one[N];
    setNumber(one, 1);
    while (compareMagnitude(e, one) != 0) {
        divt(e, two, q, rem);
        if (!isZero(rem))
            mulmod(acc, power, m, acc);
        mulmod(power, power, m, power);
        mov(q, e);
    }
    mulmod(power, acc, m, r);
    r[kSignIndex] = sign;
}

int RSA::is_prime_san(int* candidate)
{
    int one[N], nMinus1[N], base[N], r[N];
    setNumber(one, 1);
    sub(candidate, one, nMinus1);
    if (negative(nMinus1) || isZero(nMinus1))
        return 0;
    // A prime candidate gives 1 for each base it does not divide, so one other result ends the
    // test at once.
    for (int b : {2, 3, 5, 7}) {
        setNumber(base, static_cast<unsigned long long>(b));
        expmod(base, nMinus1, candidate, r);
        if (compareMagnitude(r, one) != 0)
            return 0;
    }
    return 1;
}

int RSA::coprime(int* a, int* b)
{
    int x[N], y[N], q[N], r[N], one[N];
    mov(a, x);
    mov(b, y);
    setNumber(one, 1);
    // Euclid's algorithm: 12 and 5 become 5 and 2, then 2 and 1, then 1 and 0, leaving x = 1.
    while (!isZero(y)) {
        divt(x, y, q, r);
        mov(y, x);
        mov(r, y);
    }
    return compareMagnitude(x, one) == 0 ? 1 : 0; // x is the greatest common divisor
}

void RSA::prime_random(int* pOut, int* qOut)
{
    sodiumReady();
    do {
        randomNumber(pOut, 10, 1);
        ++attempt;
    } while (!is_prime_san(pOut));
    do {
        randomNumber(qOut, 11, 3);
        ++attempt;
    } while (!is_prime_san(qOut));
}

void RSA::erand(int* eOut, int* phiIn)
{
    sodiumReady();
    do {
        randomNumber(eOut, 5, randomDigit(false));
        ++attempt;
    } while (!coprime(eOut, phiIn));
}

void RSA::rsad(int* eIn, int* phiIn, int* dOut)
{
    int oldR[N], r[N], oldT[N], t[N], q[N], rem[N], qt[N], next[N];
    mov(phiIn, oldR);
    oldR[kSignIndex] = 0;
    mov(eIn, r);
    r[kSignIndex] = 0;
    setNumber(oldT, 0);
    setNumber(t, 1);
    // Extended Euclid; each r stays congruent to t * e modulo phi. For e = 3 and phi = 10, oldT
    // runs 0, 1, -3 while oldR falls to 1, and -3 + 10 gives d = 7, as 3 * 7 = 21.
    while (!isZero(r)) {
        divt(oldR, r, q, rem);
        mov(r, oldR);
        mov(rem, r);
        mul(q, t, qt);
        sub(oldT, qt, next);
        mov(t, oldT);
        mov(next, t);
    }
    // This must come before mod, which works on magnitudes and would turn -3 into 3.
    if (negative(oldT))
        add(oldT, phiIn, oldT);
    mod(oldT, phiIn, dOut);
}

unsigned long RSA::rsa(unsigned long pIn, unsigned long qIn, unsigned long eIn)
{
    using Wide = __int128;
    Wide phiValue = static_cast<Wide>(pIn - 1) * static_cast<Wide>(qIn - 1);
    if (pIn == 0 || qIn == 0 || phiValue == 0)
        return 0;
    Wide oldR = phiValue, r = eIn, oldT = 0, t = 1;
    while (r != 0) {
        Wide quotient = oldR / r;
        Wide nr = oldR - quotient * r;
        oldR = r;
        r = nr;
        Wide nt = oldT - quotient * t;
        oldT = t;
        t = nt;
    }
    // The remainder takes the sign of oldT, so a negative one is lifted into 0..phiValue-1 below.
    oldT %= phiValue;
    if (oldT < 0)
        oldT += phiValue;
    return static_cast<unsigned long>(oldT);
}

bool RSA::RSAKey()
{
    for (int* a : {p, q, n, d, e, phi, pMinus1, qMinus1})
        setNumber(a, 0);
    attempt = 0;
    prime_random(p, q);
    mul(p, q, n);
    mov(p, pMinus1);
    pMinus1[0] -= 1; // p ends in 1 and q in 3: no borrow
    mov(q, qMinus1);
    qMinus1[0] -= 1;
    mul(pMinus1, qMinus1, phi);
    // The exponent is redrawn until it is coprime with phi; without that rsad could find no
    // inverse.
    erand(e, phi);
    rsad(e, phi, d);
    return true;
}

std::string RSA::tencrypto(int* key, int* modulus, char* text)
{
    std::string out;
    if (!text)
        return out;
    // With key 17 and modulus 3233, "A" (65) gives 2790 and is written as "1040972": marker 1,
    // count 04, digits reversed.
    for (const char* c = text; *c; ++c) {
        int v = static_cast<signed char>(*c);
        int number[N], cipher[N];
        setNumber(number, static_cast<unsigned long long>(v < 0 ? -v : v));
        // Neither marker character equals kNegative, so the arithmetic sees a non-negative number
        // while expmod carries the marker through to the cipher.
        number[kSignIndex] = v >= 0 ? '1' : '0';
        expmod(number, key, modulus, cipher);
        int count = digitCount(cipher);
        out += static_cast<char>(cipher[kSignIndex]);
        out += static_cast<char>('0' + count / 10);
        out += static_cast<char>('0' + count % 10);
        for (int i = 0; i < count; ++i)
            out += static_cast<char>('0' + digitAt(cipher, i));
    }
    return out;
}

std::string RSA::tdecrypto(int* key, int* modulus, std::string cipher)
{
    std::string out;
    size_t pos = 0;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (pos + 3 <= cipher.size()) {
        char marker = cipher[pos];
        if ((marker != '0' && marker != '1') || !isDigit(cipher[pos + 1]) || !isDigit(cipher[pos + 2]))
            break;
        int count = (cipher[pos + 1] - '0') * 10 + (cipher[pos + 2] - '0');
        pos += 3;
        // Checked before any digit is read, so the loop stays inside both the string and number.
        if (count < 1 || count > kMax || pos + static_cast<size_t>(count) > cipher.size())
            break;
        int number[N] = {}, plain[N];
        bool digitsOk = true;
        for (int i = 0; i < count; ++i) {
            char c = cipher[pos + static_cast<size_t>(i)];
            digitsOk = digitsOk && isDigit(c);
            number[i] = c - '0';
        }
        if (!digitsOk)
            break;
        pos += static_cast<size_t>(count);
        normalise(number, count);
        expmod(number, key, modulus, plain);
        // Three digits suffice because the encrypted magnitudes reach at most 128; the modulus
        // must exceed the magnitude to recover it.
        int value = digitAt(plain, 0) + 10 * digitAt(plain, 1) + 100 * digitAt(plain, 2);
        out += static_cast<char>(marker == '0' ? -value : value);
    }
    return out;
}
