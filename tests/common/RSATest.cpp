/*
 * Exercises big-number arithmetic on int arrays, then the prime and inverse helpers built for RSA,
 * and last a generated key pair that must carry text there and back. Number converts between
 * decimal strings and the array layout the RSA methods take, so expected values can be written as
 * plain text. Small cases can be checked by hand, while generated keys are tested by the relations
 * they must satisfy.
 */
#include "common/RSA.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Digits are stored one per int, lowest first, with the digit count and the sign in slots of their
// own. "-12" becomes v[0] = 2, v[1] = 1, a count of 2 and the negative sign. After an optional
// minus the text must hold only decimal digits.
struct Number {
    int v[RSA::kSize] = {};
    explicit Number(const std::string& text = "0")
    {
        bool neg = !text.empty() && text[0] == '-';
        std::string digits = neg ? text.substr(1) : text;
        int count = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it)
            v[count++] = *it - '0';
        // An empty text still counts one digit, the zero already in the array, so it reads back as
        // "0".
        v[RSA::kCountIndex] = count ? count : 1;
        v[RSA::kSignIndex] = neg ? RSA::kNegative : 0;
    }
    std::string str() const
    {
        std::string s;
        for (int i = v[RSA::kCountIndex] - 1; i >= 0; --i)
            s += static_cast<char>('0' + v[i]);
        return (v[RSA::kSignIndex] == RSA::kNegative ? "-" : "") + s;
    }
};

TEST(RSA, Arithmetic)
{
    RSA rsa;
    EXPECT_EQ(rsa.cmp(Number("12").v, Number("9").v), 1);
    EXPECT_EQ(rsa.cmp(Number("9").v, Number("12").v), -1);
    // cmp looks at magnitudes only, so callers must deal with signs themselves.
    EXPECT_EQ(rsa.cmp(Number("-5").v, Number("5").v), 0);

    const struct { const char* a; const char* b; const char* sum; const char* diff; const char* product; } cases[] = {
        {"999", "1", "1000", "998", "999"},
        {"5", "12", "17", "-7", "60"},
        {"-5", "12", "7", "-17", "-60"},
        {"-5", "-12", "-17", "7", "60"},
        {"12", "12", "24", "0", "144"},
        {"0", "123", "123", "-123", "0"},
        {"123456789012", "987654321098", "1111111110110", "-864197532086", "121932631136585886175176"},
    };
    for (const auto& c : cases) {
        // The same result array is reused for the three operations, so each must set count and
        // sign afresh: for 5 and 12 the difference -7 must not leave its minus on the product 60.
        Number r;
        // The temporary operands live until the end of the full expression, so their arrays stay
        // valid during the call.
        rsa.add(Number(c.a).v, Number(c.b).v, r.v);
        EXPECT_EQ(r.str(), c.sum) << c.a << " + " << c.b;
        rsa.sub(Number(c.a).v, Number(c.b).v, r.v);
        EXPECT_EQ(r.str(), c.diff) << c.a << " - " << c.b;
        rsa.mul(Number(c.a).v, Number(c.b).v, r.v);
        EXPECT_EQ(r.str(), c.product) << c.a << " * " << c.b;
    }
}

TEST(RSA, DivisionAndModularPowers)
{
    RSA rsa;
    const struct { const char* a; const char* b; const char* q; const char* r; } cases[] = {
        {"100", "7", "14", "2"}, {"7", "100", "0", "7"}, {"7", "7", "1", "0"},
        {"121932631136585886175176", "987654321098", "123456789012", "0"},
        {"5", "0", "0", "5"}, // no division by zero
    };
    for (const auto& c : cases) {
        Number q, r;
        rsa.divt(Number(c.a).v, Number(c.b).v, q.v, r.v);
        EXPECT_EQ(q.str(), c.q) << c.a << " / " << c.b;
        EXPECT_EQ(r.str(), c.r) << c.a << " / " << c.b;
        Number m;
        // mod must agree with the remainder from divt, also for a zero divisor, where the dividend
        // comes back unchanged.
        rsa.mod(Number(c.a).v, Number(c.b).v, m.v);
        EXPECT_EQ(m.str(), c.r);
    }
    Number r;
    // 4 to the 13th is 67108864, which is 135027 times 497 plus 445.
    rsa.expmod(Number("4").v, Number("13").v, Number("497").v, r.v);
    EXPECT_EQ(r.str(), "445");
    rsa.expmod(Number("4").v, Number("0").v, Number("497").v, r.v);
    EXPECT_EQ(r.str(), "1");
    rsa.mulmod(Number("123").v, Number("456").v, Number("1000").v, r.v);
    EXPECT_EQ(r.str(), "88");
}

TEST(RSA, PrimesCoprimesAndInverses)
{
    RSA rsa;
    EXPECT_EQ(rsa.is_prime_san(Number("7919").v), 1);
    // 7917 is 3 * 7 * 13 * 29, a composite close to the prime 7919.
    EXPECT_EQ(rsa.is_prime_san(Number("7917").v), 0);
    EXPECT_EQ(rsa.is_prime_san(Number("1").v), 0);
    EXPECT_EQ(rsa.coprime(Number("35").v, Number("12").v), 1);
    EXPECT_EQ(rsa.coprime(Number("35").v, Number("14").v), 0);
    EXPECT_EQ(rsa.coprime(Number("35").v, Number("1").v), 1);
    // With primes 61 and 53 the modulus for the inverse is 60 * 52 = 3120, and 17 * 2753 = 46801 =
    // 15 * 3120 + 1. The rsad call below must find the same inverse on digit arrays.
    EXPECT_EQ(rsa.rsa(61, 53, 17), 2753u);
    Number d;
    rsa.rsad(Number("17").v, Number("3120").v, d.v);
    EXPECT_EQ(d.str(), "2753");
}

TEST(RSA, GeneratedKeysRoundTripText)
{
    RSA rsa;
    // Later checks read the key members this call fills, so a failure must end the test here.
    ASSERT_TRUE(rsa.RSAKey());
    // Index 0 is the lowest digit: p has ten digits and ends in 1, q has eleven and ends in 3.
    EXPECT_EQ(rsa.p[RSA::kCountIndex], 10);
    EXPECT_EQ(rsa.p[0], 1);
    EXPECT_EQ(rsa.q[RSA::kCountIndex], 11);
    EXPECT_EQ(rsa.q[0], 3);
    EXPECT_EQ(rsa.e[RSA::kCountIndex], 5);
    EXPECT_EQ(rsa.is_prime_san(rsa.p), 1);
    EXPECT_EQ(rsa.is_prime_san(rsa.q), 1);
    Number product;
    // Decryption undoes encryption only if e times d leaves 1 modulo phi.
    rsa.mulmod(rsa.e, rsa.d, rsa.phi, product.v);
    EXPECT_EQ(product.str(), "1");

    // The UTF-8 bytes are negative where char is signed and must still come back unchanged.
    char text[] = "Hello, \xe4\xbd\xa0\xe5\xa5\xbd!";
    std::string cipher = rsa.tencrypto(rsa.e, rsa.n, text);
    EXPECT_NE(cipher.find_first_of("01"), std::string::npos);
    EXPECT_EQ(rsa.tdecrypto(rsa.d, rsa.n, cipher), text);
    EXPECT_EQ(rsa.tencrypto(rsa.e, rsa.n, nullptr), "");
    // Malformed cipher texts stop at the first bad group.
    EXPECT_EQ(rsa.tdecrypto(rsa.d, rsa.n, cipher + "1"), text);
    EXPECT_EQ(rsa.tdecrypto(rsa.d, rsa.n, "x99"), "");
    EXPECT_EQ(rsa.tdecrypto(rsa.d, rsa.n, "199123"), "");
}

} // namespace
