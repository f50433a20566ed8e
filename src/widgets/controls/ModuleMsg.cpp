#include "ModuleMsg.h"

#include "dglNumberBox.h"
#include "foundation/Variables.h"
#include "foundation/dglMsgBox.h"
#include "foundation/frmMensaje.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

namespace ModuleMsg {

namespace {

QString Titulo(const QString& caption)
{
    return caption.isEmpty() ? gNombreEstablecimiento : caption;
}

// A long message reads at a smaller size.
void AjustarLetra(QLabel* etiqueta, const QString& texto)
{
    if (texto.size() > 50) {
        QFont letra = etiqueta->font();
        letra.setPointSizeF(12);
        etiqueta->setFont(letra);
    }
}

bool MostrarMensaje(qint32 tipo, const QString& texto, const QString& caption, bool cerrarPorDefecto = false)
{
    dglMsgBox* caja = dglMsgBox::instance();
    caja->TipoMsgbox = tipo;
    caja->CerrarPorDefecto = cerrarPorDefecto;
    caja->setTexto(texto);
    if (tipo != 0)
        AjustarLetra(caja->lblText, texto);
    caja->setWindowTitle(Titulo(caption));
    ui::AnchoDeSuTitulo(caja);
    caja->AjustarATexto();
    caja->exec();
    return caja->seleccion;
}

}  // namespace

bool MsgPregunta(const QString& texto, const QString& caption, bool cerrarPorDefecto)
{
    return MostrarMensaje(0, texto, caption, cerrarPorDefecto);
}

void MsgAlerta(const QString& texto, const QString& caption)
{
    MostrarMensaje(1, texto, caption);
}

void MsgInformacion(const QString& texto, const QString& caption)
{
    MostrarMensaje(2, texto, caption);
}

double NumeroBox(const QString& texto, const QString& caption, double cantidad, qint32 tipoNumero, double limite,
                 bool* cancelado, bool decimales)
{
    dglNumberBox* caja = dglNumberBox::instance();
    caja->setDecimales(decimales);
    caja->cantidad = cantidad;
    caja->setTexto(texto);
    caja->tipoNumero = tipoNumero;
    caja->limite = vb::CInt(limite);
    caja->setWindowTitle(Titulo(caption));
    ui::AnchoDeSuTitulo(caja);
    caja->adjustSize();
    caja->exec();
    if (cancelado)
        *cancelado = !caja->aceptado;
    return caja->cantidad;
}

void MostrarFormMensaje(const QString& texto, const ado::Recordset& rst, const QString& caption)
{
    frmMensaje* forma = frmMensaje::instance();
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(texto.size() > 50 ? 12 : 15.75);
    forma->lblCaption->setFont(letra);
    forma->lblCaption->setText(texto);
    forma->setWindowTitle(Titulo(caption));
    forma->setWindowIcon(QApplication::windowIcon());
    forma->setRst(rst);
    forma->exec();
}

}  // namespace ModuleMsg
