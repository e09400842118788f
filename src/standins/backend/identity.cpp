#include "standins/backend/identity.h"

#include "standins/backend/crypto.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace Standins::Backend {

namespace {

constexpr const char* IDENTITY_FILE = "identity.json";
constexpr const char* CERTIFICATE_FILE = "certificate.pem";
constexpr const char* PRIVATE_KEY_FILE = "private_key.pem";
constexpr long VALID_DAYS = 3650;

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509Free {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string BioText(BIO* bio)
{
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return {data, size_t(length)};
}

void AddExtension(X509* certificate, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr || X509_add_ext(certificate, extension, -1) != 1) {
        X509_EXTENSION_free(extension);
        throw std::runtime_error("could not build the back end's certificate");
    }
    X509_EXTENSION_free(extension);
}

/// A self-signed P-256 certificate naming every host, localhost and 127.0.0.1.
std::pair<std::string, std::string> MakeCertificate(const std::vector<std::string>& hosts)
{
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    std::unique_ptr<X509, X509Free> certificate(X509_new());
    if (!key || !certificate) {
        throw std::runtime_error("could not make the back end's key");
    }
    X509_set_version(certificate.get(), 2);
    const std::string serial = Crypto::RandomBytes(16);
    BIGNUM* number = BN_bin2bn(reinterpret_cast<const unsigned char*>(serial.data()), int(serial.size()), nullptr);
    BN_clear_bit(number, 127); // a positive serial
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), VALID_DAYS * 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Quillo stand-in back end"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);

    std::string names = "DNS:localhost,IP:127.0.0.1";
    for (const std::string& host : hosts) {
        names += ",DNS:" + host;
    }
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
    AddExtension(certificate.get(), NID_subject_alt_name, names);
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("could not sign the back end's certificate");
    }

    std::unique_ptr<BIO, BioFree> keyText(BIO_new(BIO_s_mem()));
    std::unique_ptr<BIO, BioFree> certificateText(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(keyText.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    PEM_write_bio_X509(certificateText.get(), certificate.get());
    return {BioText(certificateText.get()), BioText(keyText.get())};
}

/// The certificate is in date and the private key beside it reads and belongs to it.
bool CertificateReads(const std::string& pem, const std::string& keyPem)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), int(pem.size())));
    std::unique_ptr<X509, X509Free> certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<BIO, BioFree> keyBio(BIO_new_mem_buf(keyPem.data(), int(keyPem.size())));
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    const bool good = certificate && key && X509_cmp_current_time(X509_get0_notAfter(certificate.get())) > 0 &&
                      X509_check_private_key(certificate.get(), key.get()) == 1;
    ERR_clear_error(); // what a bad file left on this thread's queue must not be read as a later call's failure
    return good;
}

} // namespace

void WriteOwnerOnly(const std::filesystem::path& path, const std::string& text)
{
    const std::filesystem::path aside = path.string() + ".new";
    const int file = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) {
        throw std::runtime_error("cannot write " + aside.string());
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(file, text.data() + written, text.size() - written);
        if (step <= 0) {
            ::close(file);
            throw std::runtime_error("cannot write " + aside.string());
        }
        written += size_t(step);
    }
    const bool synced = ::fsync(file) == 0;
    ::close(file);
    if (!synced || ::rename(aside.c_str(), path.c_str()) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

Identity Identity::LoadOrMake(const std::filesystem::path& folder, const std::vector<std::string>& hosts)
{
    Identity identity;
    identity.certificateFile = folder / CERTIFICATE_FILE;
    identity.privateKeyFile = folder / PRIVATE_KEY_FILE;

    const nlohmann::json stored = nlohmann::json::parse(ReadFile(folder / IDENTITY_FILE), nullptr, false);
    const auto text = [&stored](const char* key) {
        const auto found = stored.is_object() ? stored.find(key) : stored.end();
        return found != stored.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    identity.tokenClientId = text("tokenClientId");
    identity.tokenSecretLive = text("tokenSecretLive");
    identity.tokenSecretTest = text("tokenSecretTest");
    identity.countryPassword = text("countryPassword");
    identity.analyticsPassword = text("analyticsPassword");
    const bool credentialsComplete = !identity.tokenClientId.empty() && !identity.tokenSecretLive.empty() &&
                                     !identity.tokenSecretTest.empty() && !identity.countryPassword.empty() &&
                                     !identity.analyticsPassword.empty();
    const bool sameHosts = stored.is_object() && stored.value("hosts", nlohmann::json()) == nlohmann::json(hosts);
    identity.certificatePem = ReadFile(identity.certificateFile);
    const bool certificateGood =
        sameHosts && CertificateReads(identity.certificatePem, ReadFile(identity.privateKeyFile));
    if (credentialsComplete && certificateGood) {
        return identity;
    }

    if (!credentialsComplete) {
        identity.tokenClientId = "be_morva_client";
        identity.tokenSecretLive = Crypto::RandomAlphanumeric(32);
        identity.tokenSecretTest = Crypto::RandomAlphanumeric(32);
        identity.countryPassword = "quillo@" + Crypto::RandomAlphanumeric(19);
        identity.analyticsPassword = Crypto::Base64(Crypto::RandomBytes(32));
    }
    if (!certificateGood) {
        auto [certificate, key] = MakeCertificate(hosts);
        WriteOwnerOnly(identity.privateKeyFile, key);
        WriteOwnerOnly(identity.certificateFile, certificate);
        identity.certificatePem = std::move(certificate);
    }
    const nlohmann::json record = {{"hosts", hosts},
                                   {"tokenClientId", identity.tokenClientId},
                                   {"tokenSecretLive", identity.tokenSecretLive},
                                   {"tokenSecretTest", identity.tokenSecretTest},
                                   {"countryPassword", identity.countryPassword},
                                   {"analyticsPassword", identity.analyticsPassword}};
    WriteOwnerOnly(folder / IDENTITY_FILE, record.dump(2) + "\n");
    return identity;
}

} // namespace Standins::Backend
