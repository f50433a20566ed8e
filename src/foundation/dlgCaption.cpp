#include "dlgCaption.h"

#include "platform/ui/FormularioUnico.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

dlgCaption* dlgCaption::instance()
{
    return ui::InstanciaGlobal<dlgCaption>();
}

dlgCaption::dlgCaption()
{
    setObjectName(QStringLiteral("dlgCaption"));
    setModal(true);
    setStyleSheet(QStringLiteral(
        "dlgCaption { background: #ffffff; }"
        "QPushButton { background: #f3f5f7; border: 1px solid #8a97a5; border-radius: 6px; padding: 6px 18px; }"
        "QPushButton:pressed { background: #cfd8e2; }"));
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(24, 24, 24, 18);
    principal->setSpacing(18);

    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(15.75);
    lblText->setFont(letra);
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignCenter);
    lblText->setMinimumSize(420, 80);
    principal->addWidget(lblText, 1);

    auto* fila = new QHBoxLayout;
    fila->addStretch();
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setFont(QFont(QStringLiteral("Arial"), 12));
    cmdCerrar->setMinimumSize(150, 56);
    fila->addWidget(cmdCerrar);
    principal->addLayout(fila);

    trmClose = new QTimer(this);
    trmClose->setObjectName(QStringLiteral("trmClose"));
    trmClose->setInterval(1500);
    trmClose->setSingleShot(true);

    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    connect(trmClose, &QTimer::timeout, this, &QDialog::accept);
}

dlgCaption::~dlgCaption() = default;

void dlgCaption::showEvent(QShowEvent* evento)
{
    setWindowIcon(QApplication::windowIcon());
    trmClose->start();
    QDialog::showEvent(evento);
}

void dlgCaption::hideEvent(QHideEvent* evento)
{
    trmClose->stop();
    QDialog::hideEvent(evento);
}
