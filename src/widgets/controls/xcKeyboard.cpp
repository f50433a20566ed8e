/*
 * Builds an on-screen keyboard from buttons at fixed positions and reports their clicks as text
 * through KeyPress. Digits and signs emit their text straight from the click, while letters go
 * through Letra, which picks the case from the caps and shift state at that moment. PulsarShift
 * and PulsarCaps flip that state and change the lamps on the keys. The setters mark the settings
 * as changed and WriteProperties clears the mark, whereas ReadProperties loads the values without
 * marking them.
 */
#include "xcKeyboard.h"

#include "BotonComando.h"
#include "RecursosControles.h"
#include "platform/ui/Twips.h"

#include <QIcon>
#include <QPainter>

namespace {

// A lamp: a small round light of the given colour.
QPixmap Lampara(const QColor& color)
{
    const int lado = 28;  // drawn at 2x for sharp edges, shown at 14 px
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre sits above and to the left of the middle, which gives the lamp its
    // highlight.
    QRadialGradient brillo(QPointF(lado * 0.38, lado * 0.35), lado * 0.6);
    brillo.setColorAt(0, color.lighter(170));
    brillo.setColorAt(1, color);
    p.setBrush(brillo);
    p.setPen(QPen(color.darker(180), 2));
    p.drawEllipse(QRectF(2, 2, lado - 4, lado - 4));
    p.end();
    // Set only after painting: a painter opened on a pixmap with ratio 2 would double the
    // coordinates, and the circle would run off the edge.
    px.setDevicePixelRatio(2.0);
    return px;
}

}  // namespace

xcKeyboard::xcKeyboard(QWidget* parent) : QWidget(parent)
{
    IniciarRecursosControles();
    imlLEDs.insert(QStringLiteral("grey"), Lampara(QColor(150, 150, 150)));
    imlLEDs.insert(QStringLiteral("red"), Lampara(QColor(220, 40, 30)));
    imlLEDs.insert(QStringLiteral("yellow"), Lampara(QColor(240, 200, 0)));
    imlLEDs.insert(QStringLiteral("green"), Lampara(QColor(40, 180, 60)));
    imlLEDs.insert(QStringLiteral("cyan"), Lampara(QColor(0, 190, 210)));

    QFont letraTecla(QStringLiteral("Verdana"));
    letraTecla.setPointSizeF(12);
    letraTecla.setBold(true);
    QFont letraAccion(QStringLiteral("Verdana"));
    letraAccion.setPointSizeF(9.75);
    letraAccion.setBold(true);
    const QColor colorTecla(244, 246, 248);
    const QColor colorAccion(214, 221, 229);

    // Positions and sizes are in twips. The keys refuse the focus, so a click leaves it with the
    // field being filled in.
    auto tecla = [&](const QString& texto, double izquierda, double arriba, double ancho, double alto,
                     const QString& nombre, bool accion = false) {
        auto* b = new BotonComando(texto, this);
        b->setObjectName(nombre);
        b->setFont(accion ? letraAccion : letraTecla);
        b->setColorFondo(accion ? colorAccion : colorTecla);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(ui::RectTw(izquierda, arriba, ancho, alto));
        return b;
    };
    // The steps exceed the key size by 105 twips both ways (960 - 855 and 720 - 615), which is the
    // gap between keys.
    const int ancho = 855, alto = 615, pasoX = 960, pasoY = 720;

    // Row 0: digits "1" to "9", "0", back space.
    for (int i = 0; i < 10; ++i) {
        // Puts the zero last: i = 0 gives 1, i = 8 gives 9 and i = 9 gives 0.
        const int digito = (i + 1) % 10;
        cmdNumeric[digito] =
            tecla(QString::number(digito), i * pasoX, 0, ancho, alto, QStringLiteral("cmdNumeric%1").arg(digito));
        connect(cmdNumeric[digito], &BotonComando::clicked, this,
                [this, digito] { emit KeyPress(QString::number(digito)); });
    }
    // Starts where an eleventh key would, at 10 x 960, and ends at 10815, the right edge that
    // Enter and Caps share.
    cmdBackSpace = tecla(QString(), 9600, 0, 1215, alto, QStringLiteral("cmdBackSpace"), true);
    cmdBackSpace->setIcon(QIcon(QStringLiteral(":/controles/retroceso.png")));
    cmdBackSpace->setIconSize(QSize(28, 28));
    cmdBackSpace->setPosicionImagen(12);
    connect(cmdBackSpace, &BotonComando::clicked, this, [this] { emit KeyPress(QStringLiteral("BS")); });

    // Letter rows.
    auto filaLetras = [&](const QString& letras, double izquierda, double arriba) {
        for (int i = 0; i < letras.size(); ++i) {
            // The letters must be capitals A to Z to stay within cmdAlpha: Q gives 81 - 65 + 1 =
            // 17. Slot 0 stays null.
            const int indice = letras[i].unicode() - 'A' + 1;
            cmdAlpha[indice] = tecla(QString(letras[i]), izquierda + i * pasoX, arriba, ancho, alto,
                                     QStringLiteral("cmdAlpha%1").arg(indice));
            // The index is captured by value because the click comes after the loop has ended.
            connect(cmdAlpha[indice], &BotonComando::clicked, this, [this, indice] { Letra(indice); });
        }
    };
    filaLetras(QStringLiteral("QWERTYUIOP"), 240, pasoY);
    // Its height of 1335 is one row step plus one key (720 + 615), so it spans two rows.
    cmdEnter = tecla(QStringLiteral("Enter"), 10080, pasoY, 735, 1335, QStringLiteral("cmdEnter"), true);
    cmdEnter->setColorFondo(QColor(31, 111, 197));
    connect(cmdEnter, &BotonComando::clicked, this, [this] { emit KeyPress(QStringLiteral("CR")); });
    filaLetras(QStringLiteral("ASDFGHJKL"), 480, 2 * pasoY);
    cmdHyphen = tecla(QStringLiteral("-"), 9120, 2 * pasoY, ancho, alto, QStringLiteral("cmdHyphen"));
    connect(cmdHyphen, &BotonComando::clicked, this, [this] { emit KeyPress(QStringLiteral("-")); });
    filaLetras(QStringLiteral("ZXCVBNM"), 720, 3 * pasoY);
    cmdComma = tecla(QStringLiteral(","), 7440, 3 * pasoY, ancho, alto, QStringLiteral("cmdComma"));
    cmdDot = tecla(QStringLiteral("."), 8400, 3 * pasoY, ancho, alto, QStringLiteral("cmdDot"));
    cmdApost = tecla(QStringLiteral("'"), 9360, 3 * pasoY, ancho, alto, QStringLiteral("cmdApost"));
    connect(cmdComma, &BotonComando::clicked, this, [this] { emit KeyPress(QStringLiteral(",")); });
    connect(cmdDot, &BotonComando::clicked, this, [this] { emit KeyPress(QStringLiteral(".")); });
    connect(cmdApost, &BotonComando::clicked, this, [this] { emit KeyPress(QStringLiteral("'")); });

    // Row 4: shift, space bar, shift, caps.
    cmdShift[0] = tecla(QStringLiteral("Shift"), 480, 4 * pasoY, 1815, alto, QStringLiteral("cmdShift0"), true);
    cmdSpace = tecla(QString(), 2400, 4 * pasoY, 5175, alto, QStringLiteral("cmdSpace"));
    cmdShift[1] = tecla(QStringLiteral("Shift"), 7680, 4 * pasoY, 1815, alto, QStringLiteral("cmdShift1"), true);
    cmdCapsLock = tecla(QStringLiteral("Caps"), 9960, 4 * pasoY, ancho, alto, QStringLiteral("cmdCapsLock"), true);
    // No lamp is set here; the icon first appears once PulsarShift or PulsarCaps runs.
    for (BotonComando* b : {cmdShift[0], cmdShift[1], cmdCapsLock}) {
        b->setIconSize(QSize(14, 14));
        b->setPosicionImagen(1);
    }
    connect(cmdSpace, &BotonComando::clicked, this, [this] { emit KeyPress(QStringLiteral(" ")); });
    connect(cmdShift[0], &BotonComando::clicked, this, &xcKeyboard::PulsarShift);
    connect(cmdShift[1], &BotonComando::clicked, this, &xcKeyboard::PulsarShift);
    connect(cmdCapsLock, &BotonComando::clicked, this, &xcKeyboard::PulsarCaps);

    resize(sizeHint());
}

QSize xcKeyboard::sizeHint() const
{
    return ui::SizeTw(10875, 3615);
}

void xcKeyboard::setCapsLock(bool valor)
{
    if (valor != m_capsLock)
        m_cambiadas = true;
    m_capsLock = valor;
}

void xcKeyboard::setShift(bool valor)
{
    if (valor != m_shift)
        m_cambiadas = true;
    m_shift = valor;
}

void xcKeyboard::ReadProperties(const ui::PropertyBag& bolsa)
{
    m_capsLock = bolsa.ReadProperty(QStringLiteral("CapsLock"), false).toBool();
    m_numLock = bolsa.ReadProperty(QStringLiteral("NumLock"), false).toBool();
    m_shift = bolsa.ReadProperty(QStringLiteral("Shift"), false).toBool();
}

void xcKeyboard::WriteProperties(ui::PropertyBag& bolsa) const
{
    bolsa.WriteProperty(QStringLiteral("CapsLock"), m_capsLock, false);
    bolsa.WriteProperty(QStringLiteral("NumLock"), m_numLock, false);
    bolsa.WriteProperty(QStringLiteral("Shift"), m_shift, false);
    // The method is const but has to clear the mark, so the object it is called on must not itself
    // be declared const.
    const_cast<xcKeyboard*>(this)->m_cambiadas = false;
}

void xcKeyboard::Letra(int indice)
{
    const QString letra = cmdAlpha[indice]->text();
    // KeyPress goes out before Shift is released, so a directly connected receiver that reads
    // Shift() still sees it on.
    emit KeyPress(m_capsLock != m_shift ? letra.toUpper() : letra.toLower());
    // Shift holds for one letter: the same as pressing the left shift key again.
    if (m_shift)
        PulsarShift();
}

void xcKeyboard::PulsarShift()
{
    // The lamp is chosen from the state before the flip, so off leads to green; flipping first
    // would swap the colours.
    const QPixmap lampara = m_shift ? imlLEDs.value(QStringLiteral("grey")) : imlLEDs.value(QStringLiteral("green"));
    cmdShift[0]->setIcon(QIcon(lampara));
    cmdShift[1]->setIcon(QIcon(lampara));
    // Goes through the setter, so a shifted letter leaves the settings marked as changed even
    // though Shift ends up off again.
    setShift(!m_shift);
}

// Unlike Shift, Caps is not released by a letter; it holds until pressed again or set by code.
void xcKeyboard::PulsarCaps()
{
    const QPixmap lampara = m_capsLock ? imlLEDs.value(QStringLiteral("grey")) : imlLEDs.value(QStringLiteral("red"));
    cmdCapsLock->setIcon(QIcon(lampara));
    setCapsLock(!m_capsLock);
}
