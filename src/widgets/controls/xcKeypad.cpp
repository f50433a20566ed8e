/*
 * Lays out a numeric keypad of three columns and five rows from one set of measures and reports
 * its clicks through KeyPress. The public constructor and Tactil both start from MedidasNormales,
 * and Tactil enlarges the key height and the row step. Construir then makes the keys, connects
 * them and sizes the widget.
 */
#include "xcKeypad.h"

#include "BotonComando.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Twips.h"

xcKeypad::Medidas xcKeypad::MedidasNormales()
{
    QFont letra(QStringLiteral("Verdana"));
    letra.setPointSizeF(12);
    letra.setBold(true);
    return {735, 495, 840, 600, 1575, 1575, 2500, 3000, letra};
}

xcKeypad::xcKeypad(QWidget* parent) : xcKeypad(MedidasNormales(), parent) {}

xcKeypad* xcKeypad::Tactil(QWidget* parent)
{
    Medidas m = MedidasNormales();
    m.altoTecla = 600;
    m.pasoY = 660;
    // Four row steps and one key height, 4 x 660 + 600 = 3240, end exactly at the bottom of the
    // fifth row.
    m.alto = 4 * m.pasoY + m.altoTecla;
    return new xcKeypad(m, parent);
}

xcKeypad::xcKeypad(const Medidas& medidas, QWidget* parent) : QWidget(parent)
{
    Construir(medidas);
}

void xcKeypad::Construir(const Medidas& m)
{
    const QColor colorNumero(244, 246, 248);
    const QColor colorBorrar(240, 138, 36);
    const QColor colorEnter(31, 111, 197);

    auto tecla = [&](const QString& texto, int columna, int fila, int ancho, const QColor& color,
                     const char* nombre) {
        auto* b = new BotonComando(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setFont(m.letra);
        b->setColorFondo(color);
        b->setFocusPolicy(Qt::NoFocus);
        // A key held down counts once.
        b->setAutoRepeat(false);
        b->setGeometry(ui::RectTw(double(columna) * m.pasoX, double(fila) * m.pasoY, ancho, m.altoTecla));
        return b;
    };

    // 7 8 9 / 4 5 6 / 1 2 3 / 0 , / Enter C
    for (int d = 1; d <= 9; ++d) {
        // Integer division puts 7 8 9 on top: 5 gives row 2 - 4 / 3 = 1 and column 1, and 7 gives
        // row 0 and column 0.
        const int fila = 2 - (d - 1) / 3;
        const int columna = (d - 1) % 3;
        cmdNum[d] = tecla(QString::number(d), columna, fila, m.anchoTecla, colorNumero, "cmdNum");
    }
    cmdNum[0] = tecla(QStringLiteral("0"), 0, 3, m.anchoCero, colorNumero, "cmdNum");
    for (int d = 0; d <= 9; ++d) {
        cmdNum[d]->setObjectName(QStringLiteral("cmdNum%1").arg(d));
        // Digits travel as qint16 and the other keys as QString, so a receiver can tell them apart
        // by type.
        connect(cmdNum[d], &BotonComando::clicked, this, [this, d] { emit KeyPress(QVariant::fromValue(qint16(d))); });
    }
    cmdDot = tecla(QStringLiteral(","), 2, 3, m.anchoTecla, colorNumero, "cmdDot");
    cmdSign = tecla(QStringLiteral("Enter"), 0, 4, m.anchoEnter, colorEnter, "cmdSign");
    cmdBack = tecla(QStringLiteral("C"), 2, 4, m.anchoTecla, colorBorrar, "cmdBack");
    connect(cmdDot, &BotonComando::clicked, this, [this] { emit KeyPress(QStringLiteral(",")); });
    connect(cmdBack, &BotonComando::clicked, this, [this] { emit KeyPress(QStringLiteral("Clear")); });
    // The key labelled Enter sends "Sign"; dglNumberBox looks for that text so that Enter does not
    // clear a selected number.
    connect(cmdSign, &BotonComando::clicked, this, [this] { emit KeyPress(QStringLiteral("Sign")); });

    m_medida = ui::SizeTw(m.ancho, m.alto);
    resize(m_medida);
}
