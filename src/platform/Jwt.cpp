/*
 * Encodes header and claims, joins them with a dot, signs those bytes with RSA and SHA-256 through
 * OpenSSL's EVP interface and appends the encoded signature. The OpenSSL objects sit in
 * unique_ptrs, so every early return frees them.
 */
#include "platform/Jwt.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace platform {

QByteArray base64Url(const QByteArray &data)
{
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray signJwtRs256(const QByteArray &headerJson, const QByteArray &claimsJson, const QByteArray &pemKey,
                        QString *error)
{
    // The signature covers exactly these bytes, and the JSON is used as given: the header must
    // itself name RS256, as nothing here inspects it.
    const QByteArray input = base64Url(headerJson) + '.' + base64Url(claimsJson);
    // The BIO reads pemKey's memory in place, without a copy, so pemKey must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pemKey.constData(), int(pemKey.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!key) {
        if (error)
            *error = QStringLiteral("private key not readable");
        return {};
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t length = 0;
    // With a null output buffer EVP_DigestSign() only reports the room a signature needs; the
    // second call signs.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char *>(input.constData()),
                       size_t(input.size())) != 1) {
        if (error)
            *error = QStringLiteral("signing failed");
        return {};
    }
    QByteArray signature(qsizetype(length), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(input.constData()), size_t(input.size())) != 1) {
        if (error)
            *error = QStringLiteral("signing failed");
        return {};
    }
    // The first length is an upper bound, the second the real one. A 2048-bit key gives 256 bytes,
    // which encode to 342 characters.
    signature.resize(qsizetype(length));
    return input + '.' + base64Url(signature);
}

} // namespace platform
