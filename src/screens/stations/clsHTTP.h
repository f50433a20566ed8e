#pragma once
// clsHTTP: writes the text of an HTTP/1.0 request and takes a raw HTTP reply apart. It
// opens no connection: the caller sends the text over a socket of its own and hands the
// reply text back once it has all of it.
//
// Request text (line end = CR LF):
//   METHOD URI[?query] HTTP/1.0
//   the caller's headers, then Host and, for POST, Content-Type and Content-Length
//   (empty line)
//   the form text for POST, nothing otherwise
//   one more line end, which Content-Length does not count
// Parameter values (GET and POST alike) are percent-encoded: letters A-Z, a-z and digits
// pass, every other character becomes "%" and two upper-case hex digits per UTF-8 byte
// (é -> %C3%A9, a line feed -> %0A), so "&" or "=" in a value cannot change the request.
// Content-Length counts bytes. Header names and values, the host, the method and the
// URI holding CR or LF are refused (each would end its line and start a header).
//
// Reply text: status line up to the first CR LF; header block up to the first empty line
// (CR LF CR LF); body after it to the end.
//
// Errors (vb::Error): 5 for a header, host, method or URI holding a line break (nothing
// is added to the request then) and for a reply that cannot be taken apart (no line end,
// no empty line, no status code between two blanks), 13 for a status code that is not a
// number.
//
// Calling order: set metodo, host, URI once; per request limpiarParams, addParam for each
// parameter, generarPeticion; once the whole reply is in, convertirRespuesta, then
// getBodyData and getResponseCode.

#include <QString>

class clsHTTP {
public:
    // The three parts of the last reply given to convertirRespuesta.
    QString mResCod;
    QString mResHead;
    QString mResBody;

    // "El comando a enviar al servidor. Ej: servicio/fechavenc": writing it adds the POST
    // parameter "r" with the value ("/" written "%2F"); reading gives the value back.
    QString comando() const;
    void comando(const QString& valor);
    // "La direccion ip o la direccion del dominio al que se va a conectar."
    QString host() const { return m_host; }
    void host(const QString& valor) { m_host = valor; }
    // "El metodo de envio: GET o POST" (kept in upper case).
    QString metodo() const { return m_metodo; }
    void metodo(const QString& valor) { m_metodo = valor.toUpper(); }
    // The request path.
    QString URI() const { return m_uri; }
    void URI(const QString& valor) { m_uri = valor; }

    // Splits a reply into mResCod, mResHead and mResBody; raises 5 (nothing changed) when
    // it has no line end or no empty line.
    void convertirRespuesta(const QString& sRespuesta);
    // The request text. Adds Host (and, for POST, the two content headers) to the headers
    // themselves, so a second call without limpiarParams repeats them. Raises 5 when the
    // method or the URI holds a line break.
    QString generarPeticion();
    // Adds a query parameter ("GET"), a form parameter ("POST") or a header ("HEADER");
    // the kind is compared in upper case, any other kind adds nothing.
    void addParam(const QString& nombre, const QString& valor, const QString& metodo);
    // The status code of the last reply ("HTTP/1.0 200 OK" gives 200).
    int getResponseCode() const;
    // The value after the key (and one separator character) up to the line end; "" when
    // the body lacks the key; "Error HTTP: " + code when the status is not 200.
    QString getBodyData(const QString& key) const;
    // The header's value (after "key: ") up to the line end; "" when absent.
    QString getHeaderData(const QString& key) const;
    // Forgets the headers and the query and form parameters; method, host, URI, command
    // and the last reply stay.
    void limpiarParams();

private:
    friend class TestClsHTTP;
    static QString CodificarParametro(const QString& texto);
    // The reverse of CodificarParametro (a "%" code that is not hexadecimal becomes a blank).
    static QString DecodificarParametro(const QString& texto);
    static void Agregar(QString& lista, const QString& separador, const QString& pieza);

    QString m_metodo;
    QString m_host;
    QString m_uri;
    QString m_comando;
    QString m_cabeceras;
    QString m_consulta;
    QString m_formulario;
};
