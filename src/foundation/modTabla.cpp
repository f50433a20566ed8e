#include "modTabla.h"

#include "MedidaTexto.h"
#include "RstADO.h"
#include "platform/grid/clsMW.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/EstadoEntradas.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QVector>
#include <algorithm>

namespace modTabla {

namespace {

// Runs a statement whose failure is skipped, as the in-place editors do.
template <typename F>
void sinFallar(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

// The wheel hook of one formatted grid; it lives and dies with the grid.
class GanchoRueda : public QObject {
public:
    explicit GanchoRueda(MSFlexGrid* grid) : QObject(grid)
    {
        setObjectName(QLatin1String(kNombre));
        m_mw.InitMouseWheel(grid);
    }
    static constexpr const char* kNombre = "tebrinGanchoRueda";

private:
    clsMW m_mw;
};

int anchoColumna(double medido)
{
    return vb::CLng(medido + 240);
}

QString sinSaltos(QString t)
{
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

}  // namespace

void CargarTablaRecordset(ado::Recordset& Rst, MSFlexGrid* Tabla, bool Enteros, const QString& Formato,
                          int Columna1, const QFont* Fuente1, int Columna2, const QFont* Fuente2,
                          int Columna3, const QFont* Fuente3, int Columna4, const QFont* Fuente4)
{
    Tabla->setRedraw(false);
    try {
        Tabla->setSelectionMode(flexSelectionByRow);
        Tabla->setRows(2);
        Tabla->setFixedRows(1);
        Tabla->setFixedCols(0);
        Tabla->setRows(1);
        const int campos = Rst.FieldCount();
        Tabla->setCols(campos);

        QVector<double> anchos(campos, 0.0);
        for (int i = 0; i < campos; ++i) {
            const QString nombre = Rst.Fields(i).Name();
            Tabla->setTextMatrix(0, i, nombre);
            anchos[i] = MedidaTexto::AnchoTexto(nombre);
        }

        const struct {
            int columna;
            const QFont* fuente;
        } pares[4] = {{Columna1, Fuente1}, {Columna2, Fuente2}, {Columna3, Fuente3}, {Columna4, Fuente4}};

        int j = 1;
        while (!Rst.Eof()) {
            Tabla->setRows(Tabla->Rows() + 1);
            for (int k = 0; k < campos; ++k) {
                const QVariant valor = Rst.Fields(k).Value();
                if (vb::IsNull(valor) || !valor.isValid())
                    continue;
                for (const auto& par : pares) {
                    if (par.columna == k && par.fuente) {
                        Tabla->setCol(k);
                        Tabla->setRow(j);
                        Tabla->setCellFontName(par.fuente->family());
                        Tabla->setCellFontSize(par.fuente->pointSizeF());
                        break;
                    }
                }
                QString texto;
                double medido = 0;
                if (vb::IsNumeric(valor)) {
                    if (Enteros) {
                        texto = QString::number(vb::CLng(valor));
                        medido = MedidaTexto::AnchoTextoImpresora(texto);
                    } else if (!Formato.isEmpty()) {
                        if (Formato == QLatin1String("Scientific")) {
                            const QString plano = vb::CStr(vb::CDbl(valor));
                            texto = plano.length() > 6 ? vb::Format(valor, Formato) : plano;
                        } else {
                            texto = vb::Format(valor, Formato);
                        }
                        medido = MedidaTexto::AnchoTextoImpresora(vb::Format(valor, Formato));
                    } else {
                        texto = vb::CStr(valor);
                        medido = MedidaTexto::AnchoTexto(texto);
                    }
                    Tabla->setTextMatrix(j, k, texto);
                } else {
                    texto = vb::CStr(valor);
                    Tabla->setTextMatrix(j, k, texto);
                    Tabla->setRow(j);
                    Tabla->setCol(k);
                    Tabla->setCellAlignment(flexAlignLeftCenter);
                    medido = MedidaTexto::AnchoTexto(texto);
                }
                anchos[k] = std::max(anchos[k], medido);
            }
            Rst.MoveNext();
            ++j;
        }
        for (int k = 0; k < campos; ++k)
            Tabla->setColWidth(k, anchoColumna(anchos[k]));
    } catch (...) {
        // A grid left without redrawing would stay frozen on the screen.
        Tabla->setRedraw(true);
        throw;
    }
    Tabla->setRedraw(true);
    RstADO::RstCerrar(Rst);
    FormatoTabla(Tabla, 8);
}

void FormatoTabla(MSFlexGrid* Tabla, double TamanoFuente)
{
    if (Tabla->Rows() <= 1)
        return;
    Tabla->setAllowUserResizing(flexResizeColumns);
    Tabla->setFixedCols(0);
    Tabla->setFixedRows(1);
    Tabla->setBackColorFixed(ui::RGB(255, 255, 255));
    Tabla->setRowHeight(0, 800);
    Tabla->setGridColor(ui::RGB(190, 190, 190));
    Tabla->setSelectionMode(flexSelectionByRow);
    Tabla->setFontSize(TamanoFuente);
    Tabla->setWordWrap(true);
    Tabla->setRowHeightMin(std::max(Tabla->RowHeightMin(), 500));  // a grid picked with a finger keeps its rows
    Tabla->Refresh();
    Tabla->setRow(0);
    for (int c = 0; c < Tabla->Cols(); ++c) {
        Tabla->setCol(c);
        Tabla->setCellAlignment(flexAlignCenterCenter);
        Tabla->setCellFontBold(true);
    }
    Tabla->setFontName(QStringLiteral("Arial"));
    if (!Tabla->findChild<QObject*>(QLatin1String(GanchoRueda::kNombre), Qt::FindDirectChildrenOnly))
        new GanchoRueda(Tabla);
}

void ColorearFila(MSFlexGrid* Tabla, quint32 Color, int Fila, int)
{
    Tabla->setRow(Fila == -1 ? Tabla->Rows() - 1 : Fila);
    for (int c = 0; c < Tabla->Cols(); ++c) {
        Tabla->setCol(c);
        Tabla->setCellBackColor(Color);
    }
}

void EliminarFilaTabla(MSFlexGrid* Tabla)
{
    // With a title row current the titles would be overwritten by the rows below.
    if (Tabla->Row() < Tabla->FixedRows())
        return;
    for (int i = Tabla->Row(); i <= Tabla->Rows() - 2; ++i)
        for (int c = 0; c < Tabla->Cols(); ++c)
            sinFallar([&] { Tabla->setTextMatrix(i, c, Tabla->TextMatrix(i + 1, c)); });
    sinFallar([&] { Tabla->setRows(Tabla->Rows() - 1); });
    sinFallar([&] { Tabla->Refresh(); });
}

void LimpiarTabla(MSFlexGrid* Tabla)
{
    // Cut first: the rows that go are not emptied one by one before they are dropped.
    Tabla->setRows(1);
    Tabla->Clear();
}

void AjustarAnchoColumnas(MSFlexGrid* Tabla)
{
    try {
        const int cols = Tabla->Cols();
        QVector<double> anchos(cols, 0.0);
        for (int c = 0; c < cols; ++c)
            anchos[c] = MedidaTexto::AnchoTexto(Tabla->TextMatrix(0, c));
        for (int r = 1; r < Tabla->Rows(); ++r)
            for (int c = 0; c < cols; ++c)
                anchos[c] = std::max(anchos[c], MedidaTexto::AnchoTexto(Tabla->TextMatrix(r, c)));
        for (int c = 0; c < cols; ++c)
            Tabla->setColWidth(c, anchoColumna(anchos[c]));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical);
        Tabla->setRedraw(true);
    }
}

bool EsParteDeControl(const QWidget* w, const QWidget* formulario)
{
    for (const QWidget* a = w->parentWidget(); a && a != formulario; a = a->parentWidget()) {
        if (a->property(PropiedadControlCompuesto).toBool())
            return true;
        const bool clasePropia = a->metaObject()->className()[0] != 'Q';
        if (clasePropia && !a->property(PropiedadContenedor).toBool())
            return true;
    }
    return false;
}

void LimpiarTablasFormulario(QWidget* Formulario)
{
    const QList<MSFlexGrid*> tablas = Formulario->findChildren<MSFlexGrid*>();
    for (MSFlexGrid* t : tablas) {
        if (EsParteDeControl(t, Formulario))
            continue;
        t->Clear();
        t->setRows(1);
    }
}

void UbicarControlEnCelda(MSFlexGrid* Tabla, QWidget* Control, int Fila, int Columna)
{
    if (Tabla->Row() == 0)
        return;
    if (Columna != -1)
        sinFallar([&] { Tabla->setCol(Columna); });
    if (Fila != -1)
        sinFallar([&] { Tabla->setRow(Fila); });
    sinFallar([&] {
        // The cell's corner in the editor's container (the grid's own container, as a
        // rule: then this is the grid's Left + CellLeft, Top + CellTop).
        const QPoint enTabla(ui::Px(Tabla->CellLeft()), ui::Px(Tabla->CellTop()));
        QPoint destino = Tabla->geometry().topLeft() + enTabla;
        if (Control->parentWidget() && Tabla->parentWidget() && Control->parentWidget() != Tabla->parentWidget())
            destino = Control->parentWidget()->mapFromGlobal(Tabla->mapToGlobal(enTabla));
        Control->move(destino);
        Control->resize(ui::Px(Tabla->CellWidth()), Control->height());
    });
    // Left open on its cell's own value, the editor is no change of its window.
    ui::MarcarEditorDeCelda(Control, Tabla->model()->index(Tabla->Row(), Tabla->Col()));
    sinFallar([&] {
        Control->setVisible(true);
        Control->raise();
        Control->setFocus(Qt::OtherFocusReason);
    });
}

int BuscarColumnaTabla(QString& Titulo, MSFlexGrid* Tabla)
{
    Titulo = sinSaltos(Titulo);
    const QString buscado = vb::UCase(vb::Trim(Titulo));
    for (int c = 0; c < Tabla->Cols(); ++c)
        if (vb::UCase(vb::Trim(sinSaltos(Tabla->TextMatrix(0, c)))) == buscado)
            return c;
    return -1;
}

QString TituloColumnaTabla(int Columna, MSFlexGrid* Tabla)
{
    return Tabla->TextMatrix(0, Columna);
}

void EditarCeldaTexto(MSFlexGrid* Tabla, QLineEdit* Texto, int Fila, int Columna)
{
    UbicarControlEnCelda(Tabla, Texto, Fila, Columna);
    if (Tabla->Row() == 0)
        return;
    sinFallar([&] {
        Texto->resize(Texto->width(), ui::Px(Tabla->CellHeight()));
        Texto->setVisible(true);
    });
    sinFallar([&] {
        const QString texto = Tabla->Text();
        if (!texto.isEmpty()) {
            Texto->setText(texto);
            Texto->setSelection(0, texto.length());
        } else {
            Texto->setText(QString());
        }
    });
}

void EditarCeldaCombo(MSFlexGrid* Tabla, QComboBox* Combo, int Fila, int Columna)
{
    UbicarControlEnCelda(Tabla, Combo, Fila, Columna);
    Combo->setVisible(true);
    const QString texto = Tabla->Text();
    if (Combo->isEditable()) {
        // The entry that reads the cell's text becomes the current one (none when no entry
        // does). An editable list whose text names an entry other than its current one takes
        // that entry as chosen when its box loses the focus, as it does when its list drops:
        // the list would close at once, "chosen", instead of dropping. Its own match (that of
        // its completer) ignores case unless told otherwise: a cell reading an entry in other
        // capitals would have it chosen so, and rewritten, without a pick. So the cell's own
        // text is matched with case; once the user types, the completer's own rule is back,
        // and a name typed in other capitals is completed and taken as always.
        if (QCompleter* c = Combo->lineEdit()->completer()) {
            static const char* const kAlTeclear = "modTablaCasoAlTeclear";
            if (!c->property(kAlTeclear).isValid()) {
                const Qt::CaseSensitivity propio = c->caseSensitivity();
                c->setProperty(kAlTeclear, int(propio));
                QObject::connect(Combo->lineEdit(), &QLineEdit::textEdited, c,
                                 [c, propio] { c->setCaseSensitivity(propio); });
            }
            c->setCaseSensitivity(Qt::CaseSensitive);
        }
        Combo->setCurrentIndex(Combo->findText(texto));
        Combo->setEditText(texto);
        if (!texto.isEmpty())
            Combo->lineEdit()->setSelection(0, texto.length());
        return;
    }
    // A drop-down list can only show one of its own entries.
    const int indice = texto.isEmpty() ? -1 : Combo->findText(texto, Qt::MatchFixedString);
    if (!texto.isEmpty() && indice < 0)
        throw vb::Error(383, QStringLiteral("'Text' property is read-only"));
    Combo->setCurrentIndex(indice);
}

}  // namespace modTabla
