#pragma once
// An HTTP server on 127.0.0.1 answering canned responses by path and query,
// optionally over TLS with a certificate the test made. One request per
// connection; the server closes after answering. GUI thread only.

#include <map>
#include <memory>

#include <QByteArray>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace zov::testing {

struct canned_response {
    int status = 200;
    QByteArray body;
    QByteArray extra_headers; // each "Name: value\r\n"
};

class loopback_http_server : public QTcpServer {
public:
    loopback_http_server() { listen(QHostAddress::LocalHost, 0); }

    // Serves TLS with this certificate and key from now on.
    void use_tls(const QSslCertificate& certificate, const QSslKey& key) {
        certificate_ = certificate;
        key_ = key;
        tls_ = true;
    }

    // "http://127.0.0.1:<port>" (or https).
    QString base() const {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(QLatin1String(tls_ ? "https" : "http"))
            .arg(serverPort());
    }
    QUrl url(const QString& path_and_query) const { return QUrl(base() + path_and_query); }

    std::map<QString, canned_response> routes; // key: path and query as requested
    QStringList requests;

protected:
    void incomingConnection(qintptr descriptor) override {
        QTcpSocket* socket = tls_ ? new QSslSocket(this) : new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QIODevice::readyRead, socket, [this, socket, received] {
            *received += socket->readAll();
            if (!received->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> request_line = received->left(received->indexOf("\r\n")).split(' ');
            const QString target = request_line.value(1);
            requests << target;
            const auto it = routes.find(target);
            const canned_response response =
                it == routes.end() ? canned_response{404, "not found", {}} : it->second;
            QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
            out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            out += "Connection: close\r\n" + response.extra_headers + "\r\n" + response.body;
            socket->write(out);
            socket->disconnectFromHost();
        });
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        if (tls_) {
            auto* tls = static_cast<QSslSocket*>(socket);
            tls->setLocalCertificate(certificate_);
            tls->setPrivateKey(key_);
            connect(tls, &QAbstractSocket::errorOccurred, tls, [tls] { tls->abort(); });
            tls->startServerEncryption();
        }
    }

private:
    bool tls_ = false;
    QSslCertificate certificate_;
    QSslKey key_;
};

} // namespace zov::testing
