#include "dlgCortesiaNombres.h"

#include "widgets/controls/BotonCancelar.h"
#include "widgets/controls/MatrizBotones.h"
#include "foundation/DAO_XX0100.h"
#include "platform/ui/FormularioUnico.h"

#include <QApplication>
#include <QVBoxLayout>

SelectorCortesia::SelectorCortesia(const QString& titulo, QString& resultado) : m_resultado(resultado)
{
    setWindowTitle(titulo);
    setModal(true);
    resize(520, 270);
    auto* l = new QVBoxLayout(this);
    m_matriz = new MatrizBotones(this);
    l->addWidget(m_matriz);
    // The way out without a concept, for a finger.
    cmdCancelar = new BotonCancelar(this);
    l->addWidget(cmdCancelar);
    connect(m_matriz, &MatrizBotones::Click, this, [this](int i) {
        m_resultado = m_matriz->Caption(i);
        accept();
    });
}

void SelectorCortesia::Cargar()
{
    if (QWidget* principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    m_resultado.clear();
    const QStringList conceptos = DAO_XX0100().getConceptosCortesias();
    m_matriz->setNumeroElementos(qint16(conceptos.size()));
    m_matriz->Distribuir(false);
    for (int i = 0; i < conceptos.size(); ++i)
        m_matriz->setCaption(i, conceptos[i]);
}

int SelectorCortesia::exec()
{
    Cargar();
    return QDialog::exec();
}

dlgCortesiaNombres::dlgCortesiaNombres() : SelectorCortesia(QStringLiteral("Conceptos de Cortesia"), Cortesia) {}

dlgCortesiaNombres* dlgCortesiaNombres::instance()
{
    return ui::InstanciaGlobal<dlgCortesiaNombres>();
}

dlgTipoCortesia::dlgTipoCortesia() : SelectorCortesia(QStringLiteral("Cortesias"), cortesiaSeleccionada) {}

dlgTipoCortesia* dlgTipoCortesia::instance()
{
    return ui::InstanciaGlobal<dlgTipoCortesia>();
}
