#pragma once
// An HTTPS server on 127.0.0.1 for tests, with a key and self-signed certificate made when it
// starts (written as a PEM file for the client to trust). It answers each request from a table
// of paths and records what it was asked; it never reaches any other address.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testhttps {

struct Response {
    int nStatus = 200;
    std::string strBody;
    std::vector<std::string> arrHeaders;  // "Name: value", beside Content-Length
    // When set, these bytes go out as they are, status line and headers included.
    std::string strRaw;
    bool bRaw = false;
    // When set, the answer's head goes out at once and its body nBlockBytes at a time with this
    // pause before each block (a slow server); Stop ends it.
    int nPauseMs = 0;
    size_t nBlockBytes = 1;
};

class CTestHttpsServer {
public:
    // Starts listening on an unused port of 127.0.0.1; strFolder gets the certificate file.
    explicit CTestHttpsServer(const std::string& strFolder);
    ~CTestHttpsServer();
    CTestHttpsServer(const CTestHttpsServer&) = delete;
    CTestHttpsServer& operator=(const CTestHttpsServer&) = delete;

    bool IsRunning() const { return m_fdListen >= 0; }
    int Port() const { return m_nPort; }
    // "https://127.0.0.1:<port>"
    std::string Origin() const;
    // The PEM file of the server's certificate: the client's only trusted authority.
    const std::string& CertificateFile() const { return m_strCertificate; }

    // What a path (the request target before any "?") answers; others get 404.
    void Serve(const std::string& strPath, Response response);
    // The request targets (path and query) in the order they came.
    std::vector<std::string> Requests() const;
    // Stops answering: connections are closed, the port is freed.
    void Stop();

private:
    void Run();
    void Answer(int fd);

    std::string m_strCertificate;
    struct Tls;
    std::unique_ptr<Tls> m_pTls;
    int m_fdListen = -1;
    int m_fdWake[2] = {-1, -1};
    int m_nPort = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Response> m_mapRoutes;
    std::vector<std::string> m_arrRequests;
};

}  // namespace testhttps
