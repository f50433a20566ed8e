/*
 * Turns typed keys into salted PBKDF2 text for storage and checks typed keys against that text.
 * Cifrar and Verificar both go through derivar, one with a fresh salt and the current round count,
 * the other with the salt and count read from the stored text. EsCifrada decides which of the two
 * stored forms a value has, and the checking, renewal and conversion code all branch on it. The
 * round count for new keys is shared by the whole process.
 */
#include "ClavesUsuario.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

namespace {

const QString kPrefijo = QStringLiteral("pbkdf2-sha256");
int gRondas = ClavesUsuario::kRondas;
constexpr int kLargoSal = 16;
constexpr int kLargoClave = 32;

// PBKDF2-HMAC-SHA256 through the system's cryptographic library: the same function any
// other implementation computes, at the speed someone trying keys on a copy would have,
// so that the rounds above cost the station what they cost an attacker.
QByteArray derivar(const QString& clave, const QByteArray& sal, int iteraciones)
{
    const QByteArray texto = clave.toUtf8();
    QByteArray salida(kLargoClave, Qt::Uninitialized);
    // The count may come from stored text, so it is bounded before any work is done. A refused
    // count or a failed derivation gives an empty array, which Verificar takes as no match.
    if (iteraciones <= 0 || iteraciones > 10000000 ||
        PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteraciones, EVP_sha256(), kLargoClave,
                          reinterpret_cast<unsigned char*>(salida.data())) != 1)
        return {};
    return salida;
}

// Compares two byte strings in a time that depends only on their lengths.
bool igualesTiempoConstante(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = qMax(a.size(), b.size());
    // Missing bytes are read as 0 below, so without this starting value a text would equal itself
    // followed by zero bytes.
    unsigned diferencia = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned x = i < a.size() ? quint8(a.at(i)) : 0u;
        const unsigned y = i < b.size() ? quint8(b.at(i)) : 0u;
        diferencia |= x ^ y;
    }
    return diferencia == 0;
}

}  // namespace

namespace ClavesUsuario {

int Rondas()
{
    return gRondas;
}

void FijarRondas(int rondas)
{
    // Zero or a negative number restores the default.
    gRondas = rondas > 0 ? rondas : kRondas;
}

QString Cifrar(const QString& clave)
{
    QByteArray sal(kLargoSal, Qt::Uninitialized);
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    const QByteArray derivada = derivar(clave, sal, gRondas);
    return QStringList{kPrefijo, QString::number(gRondas), QString::fromLatin1(sal.toBase64()),
                       QString::fromLatin1(derivada.toBase64())}
        .join(QLatin1Char('$'));
}

bool RequiereRenovar(const QString& guardada)
{
    // With 200000 rounds in force, a key stored with 100000 is due for renewal, while one stored
    // with 300000 is left alone.
    return !EsCifrada(guardada) || guardada.section(QLatin1Char('$'), 1, 1).toInt() < gRondas;
}

bool EsCifrada(const QString& guardada)
{
    const QStringList partes = guardada.split(QLatin1Char('$'));
    // Base64 has no '$', so a well-formed value splits into exactly four parts.
    if (partes.size() != 4 || partes.at(0) != kPrefijo) return false;
    bool ok = false;
    const int iteraciones = partes.at(1).toInt(&ok);
    return ok && iteraciones > 0 && !partes.at(2).isEmpty() && !partes.at(3).isEmpty();
}

bool Verificar(const QString& clave, const QString& guardada)
{
    if (clave.isEmpty() || guardada.isEmpty()) return false;
    if (!EsCifrada(guardada)) return igualesTiempoConstante(clave.toUtf8(), guardada.toUtf8());
    const QStringList partes = guardada.split(QLatin1Char('$'));
    const QByteArray sal = QByteArray::fromBase64(partes.at(2).toLatin1());
    const QByteArray esperada = QByteArray::fromBase64(partes.at(3).toLatin1());
    // Uses the stored count, not gRondas, so keys hashed under another setting still match.
    const QByteArray derivada = derivar(clave, sal, partes.at(1).toInt());
    // Two empty arrays would compare as equal, so an undecodable value or failed derivation must
    // be turned away first.
    if (sal.isEmpty() || esperada.isEmpty() || derivada.isEmpty()) return false;
    return igualesTiempoConstante(derivada, esperada);
}

QString ClaveInicial()
{
    const QString clave = DAO_XX0100().getVariable(kClaveInicialSetting);
    if (clave.isEmpty())
        throw vb::Error(vb::ErrInvalidCall,
                        QStringLiteral("Falta la clave inicial de los usuarios en la configuración (\"") +
                            kClaveInicialSetting + QStringLiteral("\")."));
    return clave;
}

int ProtegerClavesGuardadas()
{
    // Only the few rows that need it are rewritten; each gets a salt of its own.
    Recordset rs = Conexion().Query(QStringLiteral("SELECT rowid AS Fila, pw FROM PW"));
    // Rows are gathered first and the recordset closed before the updates begin.
    QList<QPair<qint64, QString>> pendientes;  // row, key to store
    QString claveInicial;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString guardada = rs.Fields(QStringLiteral("pw")).toString();
        if (EsCifrada(guardada)) continue;
        QString clave = guardada;
        if (clave.isEmpty()) {
            // The setting is read at the first empty key and then reused, so a table without empty
            // keys does not need it. If it is missing, the error comes before any row is written.
            if (claveInicial.isEmpty()) claveInicial = ClaveInicial();
            clave = claveInicial;
        }
        pendientes.append({rs.Fields(QStringLiteral("Fila")).Value().toLongLong(), clave});
    }
    rs.Close();
    if (pendientes.isEmpty()) return 0;
    EnTransaccion(Conexion(), [&] {
        for (const auto& [fila, clave] : pendientes)
            Conexion().comando(QStringLiteral("UPDATE PW SET pw = ? WHERE rowid = ?"),
                               {Cifrar(clave), qint64(fila)});
    });
    return int(pendientes.size());
}

}  // namespace ClavesUsuario
