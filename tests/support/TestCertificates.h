#pragma once
// Throwaway PKI for HTTPS tests: a certificate authority, a server certificate for 127.0.0.1 and
// localhost and a client certificate, generated at run time into a private temporary folder
// that is removed with the object. Nothing here is ever stored in the repository.

#include <filesystem>
#include <string>

namespace engine {

struct CertificateFiles {
    std::string certificate; // PEM
    std::string privateKey;  // PEM, unencrypted
};

class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    const std::string& CaFile() const { return m_caFile; }
    const CertificateFiles& Server() const { return m_server; }
    const CertificateFiles& Client() const { return m_client; }
    // Signed by CaFile() but naming only "elsewhere.invalid", for name-check failures.
    const CertificateFiles& MisnamedServer() const { return m_misnamedServer; }
    // Signed by CaFile(), naming 127.0.0.1 and localhost in its common name only (no alternative names).
    const CertificateFiles& CommonNameOnlyServer(bool address) const {
        return address ? m_commonNameAddress : m_commonNameHost;
    }
    // A second authority with its own client certificate, trusted by nobody.
    const std::string& OtherCaFile() const { return m_otherCaFile; }
    const CertificateFiles& OtherClient() const { return m_otherClient; }

private:
    std::filesystem::path m_folder;
    std::string m_caFile;
    std::string m_otherCaFile;
    CertificateFiles m_server;
    CertificateFiles m_misnamedServer;
    CertificateFiles m_commonNameAddress;
    CertificateFiles m_commonNameHost;
    CertificateFiles m_client;
    CertificateFiles m_otherClient;
};

} // namespace engine
