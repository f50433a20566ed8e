#include "MatrizBotones.h"

#include "BotonComando.h"
#include "clasBackGround.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QLabel>
#include <cmath>

namespace {

BotonComando* Boton(QAbstractButton* b)
{
    return static_cast<BotonComando*>(b);
}

void PonerColor(QAbstractButton* b, quint32 color)
{
    if (auto* bc = qobject_cast<BotonComando*>(b))
        bc->setColorFondo(ui::ColorVB(color));
}

}  // namespace

MatrizBotones::MatrizBotones(QWidget* parent) : QWidget(parent)
{
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(9.75);
    letra.setBold(true);

    auto* menu0 = new BotonComando(this);
    menu0->setObjectName(QStringLiteral("BtnMenu"));
    menu0->setFont(letra);
    menu0->setFocusPolicy(Qt::NoFocus);
    menu0->setPosicionImagen(7);
    auto* menu20 = new BotonComando(this);
    menu20->setObjectName(QStringLiteral("BtnMenu2"));
    menu20->setFont(letra);
    menu20->setFocusPolicy(Qt::NoFocus);
    menu20->setPosicionImagen(7);
    menu20->hide();
    const auto fabrica = [](QWidget* padre) -> QAbstractButton* { return new BotonComando(padre); };
    BtnMenu = new ArregloBotones(menu0, fabrica, this);
    BtnMenu2 = new ArregloBotones(menu20, fabrica, this);
    connect(BtnMenu, &ArregloBotones::Click, this, [this](int i) { Pulsar(*BtnMenu, i); });
    connect(BtnMenu2, &ArregloBotones::Click, this, [this](int i) { Pulsar(*BtnMenu2, i); });
    connect(BtnMenu, &ArregloBotones::MouseUp, this, [this](int i, Qt::MouseButton boton) {
        if (boton == Qt::RightButton)
            emit ClickRight(i);
    });

    txtDesplazamiento = new ui::CajaTexto(this);
    txtDesplazamiento->setObjectName(QStringLiteral("txtDesplazamiento"));
    txtDesplazamiento->KeyDown = [this](int& KeyCode, int) { AlTeclear(KeyCode); };
    setFocusProxy(txtDesplazamiento);
    setFocusPolicy(Qt::StrongFocus);

    pctImagenBoton = new QLabel(this);
    pctImagenBoton->setObjectName(QStringLiteral("pctImagenBoton"));
    pctImagenBoton->hide();

    // On creation; a screen's instance then starts from its (here empty) design settings.
    m_separador = 50;
    m_bgNormal = 0x8000000Du;
    m_bgPivote = 33023u;
    Reacomodar();
    ReadProperties(ui::PropertyBag());
}

MatrizBotones::~MatrizBotones() = default;

// ---- properties ----

void MatrizBotones::setFilas(qint16 valor)
{
    m_filas = valor;
    emit PropertyChanged(QStringLiteral("Filas"));
}

void MatrizBotones::setColumnas(qint16 valor)
{
    m_columnas = valor;
    emit PropertyChanged(QStringLiteral("Columnas"));
}

void MatrizBotones::setNumeroElementos(qint16 valor)
{
    m_numeroElementos = valor;
    emit PropertyChanged(QStringLiteral("NumeroElementos"));
}

void MatrizBotones::setSeparador(qint32 valor)
{
    m_separador = valor;
    emit PropertyChanged(QStringLiteral("Separador"));
}

QString MatrizBotones::Caption(int Index) const
{
    return ArregloModo().Item(Index)->text();
}

void MatrizBotones::setCaption(int Index, const QString& texto)
{
    ArregloBotones& arreglo = ArregloModo();
    arreglo.Item(Index)->setText(texto);
    if (Index == 0)
        arreglo.Item(arreglo.UBound())->setText(texto);
}

void MatrizBotones::setBgBotonNormal(quint32 color)
{
    m_bgNormal = color;
    emit PropertyChanged(QStringLiteral("BgBotonNormal"));
    ArregloBotones& arreglo = ArregloModo();
    for (int i : arreglo.Indices())
        PonerColor(arreglo.Item(i), color);
    update();
}

void MatrizBotones::setBgBotonPivote(quint32 color)
{
    m_bgPivote = color;
    emit PropertyChanged(QStringLiteral("BgBotonPivote"));
    if (BtnMenu->UBound() > 0)
        PonerColor(BtnMenu->Item(BtnMenu->UBound()), color);
    update();
}

bool MatrizBotones::Enabled(int Index) const
{
    return BtnMenu->Item(Index)->isEnabled();
}

void MatrizBotones::setEnabled(int Index, bool valor)
{
    BtnMenu->Item(Index)->setEnabled(valor);
}

QPixmap MatrizBotones::Picture(int Index) const
{
    try {
        // Picture buttons live in the second array, as setPicture writes them.
        return Boton((m_modo ? BtnMenu2 : BtnMenu)->Item(Index))->picture();
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("Error %1 (%2) in procedure Picture of Control de usuario MatrizBotones")
                       .arg(e.Number())
                       .arg(e.Description()));
        return {};
    }
}

void MatrizBotones::setPicture(int Index, const QPixmap& imagen)
{
    if (m_modo) {
        Boton(BtnMenu2->Item(Index))->setPicture(imagen);
        return;
    }
    // Standard buttons show the picture scaled into escalaImagen of the button.
    if (m_escalaImagen == 0)
        m_escalaImagen = 0.7;
    QAbstractButton* boton = BtnMenu->Item(Index);
    pctImagenBoton->resize(int(std::lround(boton->width() * m_escalaImagen)),
                           int(std::lround(boton->height() * m_escalaImagen)));
    clasBackGround fondo;
    fondo.setForm(pctImagenBoton);
    fondo.setImagen(imagen);
    fondo.setScaleMargin(32);
    fondo.Refresh();
    boton->setEnabled(true);
    Boton(boton)->setPicture(clasBackGround::ImagenDe(pctImagenBoton));
}

QAbstractButton* MatrizBotones::Overlay() const
{
    ArregloBotones& arreglo = ArregloModo();
    return arreglo.Item(arreglo.UBound());
}

bool MatrizBotones::PivoteALaVista() const
{
    return m_overlay >= 0 && !Overlay()->isHidden();
}

// ---- layout ----

ModuleComponentes::Matriz MatrizBotones::DistribuirComponentes(ArregloBotones& arreglo, int n, int filas,
                                                               int columnas, int separacion, bool reutilizar,
                                                               int* columnasUsadas)
{
    if (n <= 0)
        return {};
    int r = 0;
    int c = 0;
    if (filas < 1 && columnas < 1) {
        r = int(std::floor(std::sqrt(double(n))));
        c = (n + r - 1) / r;
    } else if (filas < 1) {
        c = columnas;
        r = (n + c - 1) / c;
    } else {
        r = filas;
        c = (n + r - 1) / r;
    }
    if (columnasUsadas)
        *columnasUsadas = c;

    const double ancho = (double(ui::Tw(width())) - double(c) * separacion) / c;
    const double alto = std::fabs(double(ui::Tw(height())) - double(r) * separacion) / r;

    return ModuleComponentes::ColocarEnRejilla(arreglo, 0, n, r, c, ancho, alto, separacion, reutilizar,
                                               [this](QAbstractButton* b) { PonerColor(b, m_bgNormal); });
}

void MatrizBotones::Distribuir(bool componente, qint32 PicturePosition)
{
    m_modo = componente;
    BtnMenu->DescargarTodos();
    BtnMenu2->DescargarTodos();
    Boton(BtnMenu->Item(0))->setPicture(QPixmap());
    Boton(BtnMenu2->Item(0))->setPicture(QPixmap());
    if (!m_modo) {
        BtnMenu->Item(0)->setVisible(true);
        BtnMenu2->Item(0)->setVisible(false);
    } else {
        BtnMenu->Item(0)->setVisible(false);
        BtnMenu2->Item(0)->setVisible(true);
        Boton(BtnMenu2->Item(0))->setPosicionImagen(PicturePosition);
    }
    ArregloBotones& arreglo = ArregloModo();
    m_matriz = DistribuirComponentes(arreglo, m_numeroElementos, m_filas, m_columnas, m_separador, false, nullptr);

    // The overlay: one more element, over the pivot. It shows once a key moves the pivot
    // or an option is pressed: until then no option reads as the chosen one.
    QAbstractButton* primero = arreglo.Item(0);
    m_overlay = arreglo.Count();
    QAbstractButton* marca = arreglo.Load(m_overlay);
    marca->setText(primero->text());
    marca->setGeometry(primero->x(), primero->y(), primero->width(), marca->height());
    marca->setVisible(false);
    QFont letra = primero->font();
    letra.setPointSizeF(primero->font().pointSizeF() + 2);
    marca->setFont(letra);
    PonerColor(marca, m_bgPivote);
    marca->setEnabled(primero->isEnabled());
    CopiarImagen(marca, primero);
    marca->raise();
    m_pivote = 0;
}

void MatrizBotones::Reacomodar()
{
    if (!m_modo) {
        BtnMenu2->Item(0)->setVisible(false);
        const bool reutilizar = BtnMenu->UBound() > 0;
        int n = m_numeroElementos;
        if (reutilizar) {
            // Only the buttons that exist are moved: a count raised since the last
            // Distribuir waits for the next one.
            int existentes = 0;
            while (BtnMenu->Existe(existentes) && existentes != m_overlay)
                ++existentes;
            n = qMin(n, existentes);
        }
        auto matriz = DistribuirComponentes(*BtnMenu, n, m_filas, m_columnas, m_separador, reutilizar, nullptr);
        if (!matriz.isEmpty() && m_overlay >= 0)
            m_matriz = matriz;
    } else {
        BtnMenu->Item(0)->setVisible(false);
        int existentes = 0;
        while (BtnMenu2->Existe(existentes) && existentes != m_overlay)
            ++existentes;
        const int n = qMin<int>(m_numeroElementos, existentes);
        int usadas = m_columnas;
        auto matriz = DistribuirComponentes(*BtnMenu2, n, m_filas, m_columnas, m_separador, true, &usadas);
        if (n > 0)
            m_columnas = qint16(usadas);
        if (!matriz.isEmpty())
            m_matriz = matriz;
    }
    // Out of sight, but able to hold the focus.
    txtDesplazamiento->move(width() + ui::Px(200), height() + ui::Px(200));
}

void MatrizBotones::resizeEvent(QResizeEvent* evento)
{
    Reacomodar();
    QWidget::resizeEvent(evento);
}

void MatrizBotones::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (txtDesplazamiento->isVisible())
        txtDesplazamiento->setFocus();
}

// ---- keys and clicks ----

void MatrizBotones::AlTeclear(int& KeyCode)
{
    qint16 codigo = qint16(KeyCode);
    emit KeyDown(codigo);
    // Escape that no handler took is not the matrix's: it goes on to the window, which
    // it cancels.
    if (codigo == ui::vbKeyEscape)
        return;
    if (codigo >= 37 && codigo <= 40)
        m_pivote = DesplazamientoMatrizTeclado(codigo, ArregloModo());
    else if (codigo == 13 && PivoteALaVista())
        Pulsar(ArregloModo(), m_pivote);
    // A Return while no option shows chosen (the overlay waits for an arrow or a touch)
    // presses nothing: a stray Return must not pick the first option unseen.
    // The hidden box never keeps what is typed.
    KeyCode = 0;
}

qint16 MatrizBotones::DesplazamientoMatrizTeclado(qint16 KeyCode, ArregloBotones& arreglo)
{
    try {
        const qint16 nuevo = ModuleComponentes::CeldaVecina(KeyCode, m_matriz, m_pivote);
        QAbstractButton* elegido = arreglo.Item(nuevo);
        QAbstractButton* marca = arreglo.Item(arreglo.UBound());
        marca->setText(elegido->text());
        // The whole button, as a touch covers it: the overlay was sized when the matrix was
        // built, and a host's layout may have resized the buttons since.
        marca->setGeometry(elegido->geometry());
        CopiarImagen(marca, elegido);
        marca->setVisible(true);
        marca->raise();
        return nuevo;
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("Error %1 (%2) in procedure DesplazamientoMatrizTeclado of Control de usuario "
                                  "MatrizBotones")
                       .arg(e.Number())
                       .arg(e.Description()));
        return 0;
    }
}

void MatrizBotones::Pulsar(ArregloBotones& arreglo, int Index)
{
    if (Index < arreglo.UBound()) {
        m_pivote = qint16(Index);
        QAbstractButton* boton = arreglo.Item(Index);
        QAbstractButton* marca = arreglo.Item(arreglo.UBound());
        marca->setVisible(false);
        marca->setText(boton->text());
        marca->setGeometry(boton->geometry());
        CopiarImagen(marca, boton);
        marca->setEnabled(boton->isEnabled());
        marca->setVisible(true);
    }
    txtDesplazamiento->setFocus();
    emit Click(m_pivote);
}

void MatrizBotones::CopiarImagen(QAbstractButton* destino, const QAbstractButton* origen)
{
    destino->setIconSize(origen->iconSize());
    destino->setIcon(origen->icon());
}

// ---- design-time settings ----

void MatrizBotones::ReadProperties(const ui::PropertyBag& bolsa)
{
    setBgBotonNormal(bolsa.ReadProperty(QStringLiteral("BgBotonNormal"), m_bgNormal).toUInt());
    setBgBotonPivote(bolsa.ReadProperty(QStringLiteral("BgBotonPivote"), m_bgPivote).toUInt());
    m_separador = bolsa.ReadProperty(QStringLiteral("separador"), 100).toInt();
}

void MatrizBotones::WriteProperties(ui::PropertyBag& bolsa) const
{
    bolsa.WriteProperty(QStringLiteral("BgBotonNormal"), m_bgNormal, 0x8000000Du);
    bolsa.WriteProperty(QStringLiteral("BgBotonPivote"), m_bgPivote, 33023u);
    bolsa.WriteProperty(QStringLiteral("separador"), m_separador, 100);
}

void MatrizBotones::InitProperties()
{
    m_escalaImagen = 1;
    m_filas = 0;
    m_columnas = 0;
    m_numeroElementos = 1;
    m_separador = 50;
    setBgBotonNormal(m_bgNormal);
    setBgBotonPivote(m_bgPivote);
    update();
}
