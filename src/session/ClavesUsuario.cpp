/*
 * Turns sign-in keys into salted PBKDF2 hashes and checks typed keys against what is stored. A
 * stored hash is one text of four parts joined by "$": prefix, iteration count, salt and derived
 * key, the last two in Base64. Verificar derives again from those parts; stored text of another
 * shape is compared as it is, so keys not yet converted keep working until ProtegerClavesGuardadas
 * rewrites them.
 */
#include "session/ClavesUsuario.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QPair>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

namespace {

const QString kPrefijo = QStringLiteral("pbkdf2-sha256");
constexpr int kIteraciones = 20000;
constexpr int kLargoSal = 16;
// The key length is not part of the stored text: with another value here, the hashes already
// stored would no longer match. The iteration count and the salt are stored, so kIteraciones and
// kLargoSal can change without that effect.
constexpr int kLargoClave = 32;

QByteArray derivar(const QString& clave, const QByteArray& sal, int iteraciones)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, clave.toUtf8(), sal, iteraciones,
                                              kLargoClave);
}

// Compares two byte strings in a time that depends only on their lengths.
bool igualesTiempoConstante(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = qMax(a.size(), b.size());
    // The lengths seed the result because missing bytes count as 0 below; without this, "a" and
    // "a" followed by a zero byte would pass as equal.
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

QString Cifrar(const QString& clave)
{
    QByteArray sal(kLargoSal, Qt::Uninitialized);
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    const QByteArray derivada = derivar(clave, sal, kIteraciones);
    return QStringList{kPrefijo, QString::number(kIteraciones), QString::fromLatin1(sal.toBase64()),
                       QString::fromLatin1(derivada.toBase64())}
        .join(QLatin1Char('$'));
}

bool EsCifrada(const QString& guardada)
{
    const QStringList partes = guardada.split(QLatin1Char('$'));
    // Neither the prefix nor Base64 contains "$", so a text made by Cifrar splits into exactly
    // four parts.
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
    if (sal.isEmpty() || esperada.isEmpty()) return false;
    return igualesTiempoConstante(derivar(clave, sal, partes.at(1).toInt()), esperada);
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
    QList<QPair<qint64, QString>> pendientes;  // row, key to store
    QString claveInicial;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString guardada = rs.Fields(QStringLiteral("pw")).toString();
        if (EsCifrada(guardada)) continue;
        QString clave = guardada;
        if (clave.isEmpty()) {
            // Asked for only at the first empty key, so the setting may be missing while no row
            // needs it. If it throws, no row has been changed yet.
            if (claveInicial.isEmpty()) claveInicial = ClaveInicial();
            clave = claveInicial;
        }
        pendientes.append({rs.Fields(QStringLiteral("Fila")).Value().toLongLong(), clave});
    }
    rs.Close();
    // Three rows, one hashed, one "1234" and one empty, give two pending entries and a return of
    // 2; a second run finds them hashed and returns 0.
    if (pendientes.isEmpty()) return 0;
    EnTransaccion(Conexion(), [&] {
        for (const auto& [fila, clave] : pendientes)
            Conexion().comando(QStringLiteral("UPDATE PW SET pw = ? WHERE rowid = ?"),
                               {Cifrar(clave), qint64(fila)});
    });
    return int(pendientes.size());
}

}  // namespace ClavesUsuario
