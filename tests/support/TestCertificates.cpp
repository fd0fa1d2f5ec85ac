/*
 * Issues two self-signed authorities and the leaf certificates they sign, then writes them as PEM
 * files into a temporary folder. Issue does the building and signing for both kinds;
 * IssueAuthority and IssueLeaf choose the extensions it adds. Certificates and keys live in memory
 * while the constructor runs, and afterwards the accessors hand out file paths. Check turns a
 * failed OpenSSL or file call into an exception, and the unique_ptr wrappers release whatever was
 * already allocated.
 */
#include "support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

// The text names the failed step: Check(false, "serial") throws "test certificates: serial".
void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

KeyPtr NewKey() {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Check(key != nullptr, "key generation failed");
    return key;
}

// Builds the extension from OpenSSL's text syntax. The value "hash" is computed from cert's public
// key and "keyid" is taken from issuer's subject key identifier, so both must be in place before
// the call.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    // The values used here refer to no configuration section, so the context gets no database.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(extension != nullptr, "extension could not be built");
    // X509_add_ext stores a copy, so the extension built here is still ours to free. Freeing it
    // before the Check keeps a failed add from leaking it.
    const int added = X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
    Check(added == 1, "extension could not be added");
}

// Keeps a certificate with its private key, because an authority needs both to sign a leaf: its
// name goes into the leaf and its key makes the signature.
struct Issued {
    CertPtr cert;
    KeyPtr key;
};

// Signs a new certificate for commonName with issuer (self-signed when issuer is null).
Issued Issue(const char* commonName, const Issued* issuer, long serial,
             const std::vector<std::pair<int, const char*>>& extensions) {
    Issued result{CertPtr(X509_new()), NewKey()};
    X509* cert = result.cert.get();
    Check(cert != nullptr, "certificate allocation failed");
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    Check(X509_set_version(cert, 2) == 1, "version");
    Check(ASN1_INTEGER_set(X509_get_serialNumber(cert), serial) == 1, "serial");
    // Valid from one minute ago until 24 hours from now; the minute allows for a clock that runs
    // slightly behind.
    Check(X509_gmtime_adj(X509_getm_notBefore(cert), -60) != nullptr, "not before");
    Check(X509_gmtime_adj(X509_getm_notAfter(cert), 60L * 60L * 24L) != nullptr, "not after");
    X509_NAME* name = X509_get_subject_name(cert);
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) == 1,
          "subject");
    // Without an issuer the certificate supplies its own name and key, which makes it self-signed.
    // Its subject must therefore be filled in before the issuer name is copied from it below.
    X509* issuerCert = issuer ? issuer->cert.get() : cert;
    EVP_PKEY* signingKey = issuer ? issuer->key.get() : result.key.get();
    Check(X509_set_issuer_name(cert, X509_get_subject_name(issuerCert)) == 1, "issuer");
    // The public key is the new certificate's own, even when another key signs it.
    Check(X509_set_pubkey(cert, result.key.get()) == 1, "public key");
    // Added to authorities and leaves alike, and after the public key it hashes; a leaf's "keyid"
    // extension later looks up this identifier in its authority.
    AddExtension(cert, issuerCert, NID_subject_key_identifier, "hash");
    for (const auto& [nid, value] : extensions)
        AddExtension(cert, issuerCert, nid, value);
    // Signing comes last because the signature covers all the fields and extensions above; a
    // change after it would make the certificate fail verification. X509_sign returns the
    // signature's size, hence the test for more than zero.
    Check(X509_sign(cert, signingKey, EVP_sha256()) > 0, "signing failed");
    return result;
}

// The null issuer makes this self-signed; CA:TRUE and keyCertSign are what let a verifier accept
// it as the signer of other certificates.
Issued IssueAuthority(const char* commonName, long serial) {
    return Issue(
        commonName, nullptr, serial,
        {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign,cRLSign"}});
}

// The usage is "serverAuth" or "clientAuth", which ties the leaf to one side of the TLS handshake.
// With null altNames the certificate has no alternative names, and the name stands in the common
// name alone.
Issued IssueLeaf(const char* commonName, const Issued& authority, long serial, const char* usage,
                 const char* altNames) {
    std::vector<std::pair<int, const char*>> extensions{{NID_basic_constraints, "critical,CA:FALSE"},
                                                        {NID_key_usage, "critical,digitalSignature"},
                                                        {NID_ext_key_usage, usage},
                                                        {NID_authority_key_identifier, "keyid"}};
    if (altNames)
        extensions.emplace_back(NID_subject_alt_name, altNames);
    return Issue(commonName, &authority, serial, extensions);
}

struct FileClose {
    void operator()(FILE* file) const { std::fclose(file); }
};

FILE* OpenForWriting(const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "file could not be written");
    // Narrows the file to owner read and write while it is still empty, so no key byte is written
    // under the wider mode the umask may have given it.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return file;
}

// The stream closes as the function returns, so the PEM is flushed before the caller uses the
// path.
std::string WriteCertificate(const std::filesystem::path& path, X509* cert) {
    std::unique_ptr<FILE, FileClose> file(OpenForWriting(path));
    Check(PEM_write_X509(file.get(), cert) == 1, "certificate could not be written");
    return path.string();
}

// With no cipher and no passphrase callback, the key can be loaded without a password.
std::string WriteKey(const std::filesystem::path& path, EVP_PKEY* key) {
    std::unique_ptr<FILE, FileClose> file(OpenForWriting(path));
    Check(PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "key could not be written");
    return path.string();
}

std::filesystem::path MakePrivateFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string;
    // afterwards it holds the name of the folder created, which is open to its owner alone.
    std::string pattern = (std::filesystem::temp_directory_path() / "runner-certs-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "temporary folder could not be created");
    return pattern;
}

} // namespace

TestCertificates::TestCertificates() : m_folder(MakePrivateFolder()) {
    // The destructor does not run for an object whose constructor throws, so a failure in here has
    // to remove the folder itself.
    try {
        // The serials 1 to 8 are all different, as certificates from one authority must not share
        // a serial.
        const Issued ca = IssueAuthority("Runner Test CA", 1);
        const Issued server = IssueLeaf("127.0.0.1", ca, 2, "serverAuth", "IP:127.0.0.1,DNS:localhost");
        const Issued misnamed = IssueLeaf("elsewhere.invalid", ca, 6, "serverAuth", "DNS:elsewhere.invalid");
        const Issued commonNameAddress = IssueLeaf("127.0.0.1", ca, 7, "serverAuth", nullptr);
        const Issued commonNameHost = IssueLeaf("localhost", ca, 8, "serverAuth", nullptr);
        const Issued client = IssueLeaf("runner test client", ca, 3, "clientAuth", nullptr);
        const Issued otherCa = IssueAuthority("Untrusted Test CA", 4);
        const Issued otherClient = IssueLeaf("untrusted test client", otherCa, 5, "clientAuth", nullptr);

        // Only the authority's certificate is written. Its key is dropped when the constructor
        // ends, so no more leaves can be signed by it later.
        m_caFile = WriteCertificate(m_folder / "ca.pem", ca.cert.get());
        // The order inside the braces matters: CertificateFiles takes the certificate path first
        // and the key path second, and both are plain strings, so a swap would still compile.
        m_server = {WriteCertificate(m_folder / "server.pem", server.cert.get()),
                    WriteKey(m_folder / "server-key.pem", server.key.get())};
        m_misnamedServer = {WriteCertificate(m_folder / "misnamed.pem", misnamed.cert.get()),
                            WriteKey(m_folder / "misnamed-key.pem", misnamed.key.get())};
        m_commonNameAddress = {WriteCertificate(m_folder / "cn-address.pem", commonNameAddress.cert.get()),
                               WriteKey(m_folder / "cn-address-key.pem", commonNameAddress.key.get())};
        m_commonNameHost = {WriteCertificate(m_folder / "cn-host.pem", commonNameHost.cert.get()),
                            WriteKey(m_folder / "cn-host-key.pem", commonNameHost.key.get())};
        m_client = {WriteCertificate(m_folder / "client.pem", client.cert.get()),
                    WriteKey(m_folder / "client-key.pem", client.key.get())};
        m_otherCaFile = WriteCertificate(m_folder / "other-ca.pem", otherCa.cert.get());
        m_otherClient = {WriteCertificate(m_folder / "other-client.pem", otherClient.cert.get()),
                         WriteKey(m_folder / "other-client-key.pem", otherClient.key.get())};
    } catch (...) {
        // The error_code overload reports a failed removal without throwing, so the exception
        // rethrown below is the one that stopped the constructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        throw;
    }
}

TestCertificates::~TestCertificates() {
    // A destructor must not throw, so a folder that cannot be removed is left behind silently.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

} // namespace engine
