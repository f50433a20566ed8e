#pragma once
// The message seam in tests: a message a data class shows never blocks a test on a modal
// box; it is written to the test's output. Every test program starts with this handler;
// a test that checks a message installs its own and puts this one back afterwards.

#include <QDebug>

#include "foundation/Utilidades.h"

namespace tebrin_test {

inline Utilidades::ManejadorMensaje ManejadorMensajesPrueba()
{
    return [](const QString& texto, int, const QString& titulo) {
        qInfo().noquote() << "mensaje:" << (titulo.isEmpty() ? texto : titulo + QStringLiteral(": ") + texto);
    };
}

}  // namespace tebrin_test
