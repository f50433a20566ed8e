#pragma once
// dlgActualizacionServidor ("Actualizacion servidor"): asks the web service of this
// machine for the installation's data. When it opens it sends one HTTP POST to "/winsock/"
// (id=getdatos, idSyA = installation code + site code), writing the request, the progress
// and the reply into its log, and reads the reply's "dato" value as JSON, logging the
// reader's errors. It changes nothing in the database and keeps nothing of the reply.
//
// Log, one entry per line end:
//   "Peticion HTTP: " / "--" / the request text / "--" / "Conectandose al servidor..."
//   then "Conectado, enviando datos..." once connected, or
//   "Error de conexion (" + number + "): " + description (nothing is sent or retried);
//   once the service has closed the connection, the pieces of the reply joined:
//   "Respuesta: " / "--" / the reply (every line end as CR LF) / "--", then the JSON
//   reader's errors when the status is 200 and "Ninguna accion realizada" otherwise.
//   A reply that cannot be taken apart logs only "Respuesta no valida: " + why.
// lblEstado shows the socket's state number while connecting, "Conectado", then
// "Sincronizacion satisfactoria" once a reply was read.
//
// The socket's signals drive the exchange; nothing waits in a loop, so the program's
// timers never run inside the dialog's own steps. host and port say where the service
// is ("localhost", 80); set them before the dialog is shown.

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTcpSocket>
#include <memory>

#include "clsHTTP.h"

class QLabel;
class QPlainTextEdit;

class dlgActualizacionServidor : public QDialog {
    Q_OBJECT
public:
    explicit dlgActualizacionServidor(QWidget* parent = nullptr);
    ~dlgActualizacionServidor() override;

    QPlainTextEdit* txtConsole = nullptr;
    QLabel* lblEstado = nullptr;
    QTcpSocket* wskConection = nullptr;

    QString host = QStringLiteral("localhost");
    quint16 port = 80;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    friend class TestDlgActualizacionServidor;
    void Form_Load();
    void wskConection_Connect();
    void wskConection_DataArrival();
    void wskConection_Close();
    void wskConection_Error(QAbstractSocket::SocketError error);

    void EscribirConsola(const QString& texto);
    void EnviarPeticion();
    // False when the reply could not be taken apart (logged as such).
    bool ProcesarRespuesta(const QString& respuesta);
    static QString NormalizarSaltos(const QString& texto);
    void MostrarEstadoSocket();

    QByteArray m_respuesta;  // the bytes received so far, read as text once all are in
    bool m_esperaTerminada = false;
    bool m_fallo = false;
    bool m_cargado = false;
    std::unique_ptr<clsHTTP> m_peticion;
    QString m_textoPeticion;
};
