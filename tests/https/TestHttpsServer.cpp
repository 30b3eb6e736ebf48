/*
 * Runs a small HTTPS server on a thread of its own, serving one connection at a time. The
 * constructor makes the identity, binds the socket and starts Run, which waits on the listening
 * socket and on a wake pipe; Answer handles one accepted connection from handshake to close. The
 * test's thread and the server's thread share the routes and the recorded requests, both guarded
 * by the mutex. Stop writes to the wake pipe, which ends the wait and also cuts short a slow
 * answer, then joins the thread before it closes the descriptors.
 */
#include "tests/https/TestHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace testhttps {

// The OpenSSL free functions accept null, so this also cleans up an identity that was only partly
// made.
struct CTestHttpsServer::Tls {
    EVP_PKEY* pKey = nullptr;
    X509* pCert = nullptr;
    SSL_CTX* pContext = nullptr;
    ~Tls()
    {
        SSL_CTX_free(pContext);
        X509_free(pCert);
        EVP_PKEY_free(pKey);
    }
};

namespace {

// The certificate is given as both issuer and subject because it signs itself. X509_add_ext stores
// a copy, so the local extension is freed whether or not it was added.
bool AddExtension(X509* pCert, int nNid, const char* pszValue)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, pCert, pCert, nullptr, nullptr, 0);
    X509_EXTENSION* pExt = X509V3_EXT_conf_nid(nullptr, &ctx, nNid, pszValue);
    if (pExt == nullptr)
        return false;
    const bool bAdded = X509_add_ext(pCert, pExt, -1) == 1;
    X509_EXTENSION_free(pExt);
    return bAdded;
}

// A key and a certificate for 127.0.0.1 that signs itself and is its own authority.
bool MakeIdentity(EVP_PKEY*& pKey, X509*& pCert)
{
    pKey = EVP_EC_gen("P-256");
    pCert = X509_new();
    if (pKey == nullptr || pCert == nullptr)
        return false;
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(pCert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(pCert), static_cast<long>(::getpid()));
    // Valid from an hour ago to a day ahead, so a small clock difference does not make it not yet
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(pCert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(pCert), 24 * 3600);
    X509_set_pubkey(pCert, pKey);
    X509_NAME* pName = X509_get_subject_name(pCert);
    X509_NAME_add_entry_by_txt(pName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    X509_set_issuer_name(pCert, pName);
    // The extensions must be in place before signing, since the signature covers them. The address
    // is given as an IP alternative name because clients that connect by address check it there.
    return AddExtension(pCert, NID_basic_constraints, "critical,CA:TRUE") &&
           AddExtension(pCert, NID_subject_alt_name, "IP:127.0.0.1") &&
           X509_sign(pCert, pKey, EVP_sha256()) > 0;
}

const char* ReasonOf(int nStatus)
{
    switch (nStatus) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

}  // namespace

// Each early return leaves m_fdListen at -1 and no thread started, so a caller learns of a failure
// through IsRunning.
CTestHttpsServer::CTestHttpsServer(const std::string& strFolder) : m_pTls(std::make_unique<Tls>())
{
    // The object's address in the name keeps apart the files of servers alive at the same time in
    // one process.
    m_strCertificate = strFolder + "/test-server-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".pem";
    if (!MakeIdentity(m_pTls->pKey, m_pTls->pCert))
        return;
    if (FILE* pFile = std::fopen(m_strCertificate.c_str(), "w")) {
        PEM_write_X509(pFile, m_pTls->pCert);
        std::fclose(pFile);
    }
    m_pTls->pContext = SSL_CTX_new(TLS_server_method());
    if (m_pTls->pContext == nullptr || SSL_CTX_use_certificate(m_pTls->pContext, m_pTls->pCert) != 1 ||
        SSL_CTX_use_PrivateKey(m_pTls->pContext, m_pTls->pKey) != 1)
        return;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof(address);
    // The port is left at zero, so bind picks a free one and getsockname reads it back. The pipe
    // is made last, so a failure anywhere in this chain leaves only the socket to close.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &nLength) != 0 || ::pipe2(m_fdWake, O_CLOEXEC) != 0) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    m_fdListen = fd;
    m_nPort = ntohs(address.sin_port);
    // Started last, because Run reads the descriptors and the TLS context without a lock.
    m_thread = std::thread([this] { Run(); });
}

CTestHttpsServer::~CTestHttpsServer()
{
    Stop();
    ::unlink(m_strCertificate.c_str());
}

std::string CTestHttpsServer::Origin() const { return "https://127.0.0.1:" + std::to_string(m_nPort); }

// Replaces any earlier response for the path and may be called while the server runs.
void CTestHttpsServer::Serve(const std::string& strPath, Response response)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapRoutes[strPath] = std::move(response);
}

std::vector<std::string> CTestHttpsServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrRequests;
}

// The byte is never read from the pipe, so it stays readable: it first breaks the pause in Answer
// and then ends the loop in Run. The join comes before the closing because the thread still uses
// these descriptors. A second call finds no thread and descriptors of -1, and does nothing.
void CTestHttpsServer::Stop()
{
    if (m_thread.joinable()) {
        const char chStop = 0;
        (void)!::write(m_fdWake[1], &chStop, 1);
        m_thread.join();
    }
    for (int* pfd : {&m_fdListen, &m_fdWake[0], &m_fdWake[1]}) {
        if (*pfd >= 0)
            ::close(*pfd);
        *pfd = -1;
    }
}

void CTestHttpsServer::Run()
{
    // A client that leaves early makes a write fail, not the test process end.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // The mask applies to this thread only; the rest of the process keeps its own handling of the
    // signal.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
        pollfd fds[2] = {{m_fdListen, POLLIN, 0}, {m_fdWake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Looked at before accepting, so a stop wins over a client that is waiting.
        if (fds[1].revents != 0)
            return;
        const int fd = ::accept4(m_fdListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Each blocking read or write on the socket gives up after five seconds; otherwise one
        // silent client would hold the only serving thread, and Stop with it.
        timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        Answer(fd);
        ::close(fd);
    }
}

void CTestHttpsServer::Answer(int fd)
{
    SSL* pSsl = SSL_new(m_pTls->pContext);
    SSL_set_fd(pSsl, fd);
    if (SSL_accept(pSsl) != 1) {
        SSL_free(pSsl);
        return;
    }
    std::string strRequest;
    char buffer[4096];
    // Reads up to the blank line that ends the headers, or until about 64 KB have come; a request
    // body is not waited for.
    while (strRequest.find("\r\n\r\n") == std::string::npos && strRequest.size() < 65536) {
        const int n = SSL_read(pSsl, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        strRequest.append(buffer, static_cast<size_t>(n));
    }
    // "GET <target> HTTP/1.x"
    const size_t nSpace = strRequest.find(' ');
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
    // "/a?x=1" and the route looked up is "/a". Without two spaces the target is empty, and is
    // recorded so.
    const size_t nEnd = nSpace == std::string::npos ? std::string::npos : strRequest.find(' ', nSpace + 1);
    const std::string strTarget =
        nEnd == std::string::npos ? std::string() : strRequest.substr(nSpace + 1, nEnd - nSpace - 1);
    Response response{404, "not found", {}, {}, false};
    {
        // The response is copied under the lock and sent after it is released, so a slow answer
        // does not block Serve or Requests.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_arrRequests.push_back(strTarget);
        auto it = m_mapRoutes.find(strTarget.substr(0, strTarget.find('?')));
        if (it != m_mapRoutes.end())
            response = it->second;
    }
    std::string strOut = response.strRaw;
    if (!response.bRaw) {
        strOut = "HTTP/1.1 " + std::to_string(response.nStatus) + " " + ReasonOf(response.nStatus) + "\r\n";
        bool bLength = false;
        for (const std::string& strHeader : response.arrHeaders) {
            strOut += strHeader + "\r\n";
            // A length given by the route is kept and no second one is added. The match is
            // case-sensitive.
            bLength = bLength || strHeader.rfind("Content-Length:", 0) == 0;
        }
        if (!bLength)
            strOut += "Content-Length: " + std::to_string(response.strBody.size()) + "\r\n";
        strOut += "Connection: close\r\n\r\n" + response.strBody;
    }
    // At least one byte per block, or the loop below would never advance; without a pause the
    // blocks are 1 MB.
    const size_t nBlock = response.nPauseMs > 0 ? std::max<size_t>(response.nBlockBytes, 1) : size_t{1} << 20;
    size_t nSent = 0;
    while (nSent < strOut.size()) {
        if (nSent > 0 && response.nPauseMs > 0) {
            pollfd wake{m_fdWake[0], POLLIN, 0};
            // This wait is the pause itself: it returns 0 when the time has passed, and anything
            // else, such as the wake byte, ends the answer.
            if (::poll(&wake, 1, response.nPauseMs) != 0)
                break;
        }
        // A slow answer sends its head at once and trickles its body.
        const size_t nHead = strOut.find("\r\n\r\n");
        const size_t nNow = nSent == 0 && response.nPauseMs > 0 && nHead != std::string::npos ? nHead + 4 : nBlock;
        const int n = SSL_write(pSsl, strOut.data() + nSent, static_cast<int>(std::min(strOut.size() - nSent, nNow)));
        if (n <= 0)
            break;
        nSent += static_cast<size_t>(n);
    }
    SSL_shutdown(pSsl);
    SSL_free(pSsl);
}

}  // namespace testhttps
