#include "dlgRedTablet.h"

#include <QApplication>
#include <QLabel>
#include <QNetworkInterface>
#include <QVBoxLayout>

#include "platform/ui/FormularioUnico.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "platform/ui/Twips.h"

dlgRedTablet* dlgRedTablet::instance()
{
    return ui::InstanciaGlobal<dlgRedTablet>();
}

dlgRedTablet::dlgRedTablet(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("dlgRedTablet"));
    setWindowTitle(QStringLiteral("Red Tablet"));
    setAttribute(Qt::WA_DeleteOnClose);  // each opening reads the address again
    resize(ui::SizeTw(6000, 2400));

    Label = new QLabel(QStringLiteral("Ingresa la siguiente dirección en la tablet para poder conectarla al sistema"),
                       this);
    Label->setWordWrap(true);
    lblIp = new QLabel(QStringLiteral("0.0.0.0"), this);
    lblIp->setObjectName(QStringLiteral("lblIp"));
    QFont arial(QStringLiteral("Arial"), 12);
    arial.setBold(true);
    lblIp->setFont(arial);
    lblIp->setAlignment(Qt::AlignCenter);
    lblIp->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The way out a finger takes: as closing the window. The only control, it takes no
    // keyboard focus, so that the window never opens with a Return closing it (Escape
    // leaves it).
    cmdSalir = new BtnGeneral(3, QString(), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->cmdGeneral->setFocusPolicy(Qt::NoFocus);
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);

    auto* capas = new QVBoxLayout(this);
    capas->addWidget(Label);
    capas->addWidget(lblIp);
    capas->addWidget(cmdSalir, 0, Qt::AlignRight);
}

void dlgRedTablet::showEvent(QShowEvent* evento)
{
    // A window can be shown again without being rebuilt, for instance when it is restored after
    // being minimised; the flag makes the address load once per object.
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QWidget::showEvent(evento);
}

void dlgRedTablet::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    lblIp->setText(DireccionLocal() + QStringLiteral(":8080"));
}

// Goes through the interfaces in the order the system lists them and returns at the first match,
// so with two cards up the one listed first wins. An interface that is up but has only IPv6
// addresses is passed over and the search goes on.
QString dlgRedTablet::DireccionLocal()
{
    for (const QNetworkInterface& interfaz : QNetworkInterface::allInterfaces()) {
        const auto banderas = interfaz.flags();
        if (!banderas.testFlag(QNetworkInterface::IsUp) || banderas.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entrada : interfaz.addressEntries()) {
            const QHostAddress ip = entrada.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback())
                return ip.toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}
