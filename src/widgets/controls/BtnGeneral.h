#pragma once
// BtnGeneral: the program's common action button. One number, `tipo`, gives it one of ten
// built-in pictures and a default caption (0 delete "Elminar", 1 save "Guardar", 2 accept
// "Aceptar", 3 close, which always reads "Salir", 4 query, 5 print "Imprimir", 6 refresh,
// 7 spreadsheet, 8 modify "Modificar", 9 new "Nuevo"; 4, 6 and 7 show the picture alone).
// A non-empty Caption replaces the default caption (except for kind 3). Every instance
// measures 1575 x 855 twips. Click is raised when the inner button is pressed.

#include "platform/ui/PropertyBag.h"

#include <QWidget>

class BotonComando;

class BtnGeneral : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(qint32 tipo READ tipo WRITE setTipo)
public:
    explicit BtnGeneral(QWidget* parent = nullptr);
    BtnGeneral(qint32 tipo, const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The inner button's enabled state (the control itself stays enabled).
    bool Enabled() const;
    void setEnabled(bool valor);
    qint32 tipo() const { return m_tipo; }
    void setTipo(qint32 tipo);

    // Design-time settings: "Tipo" and "Caption".
    void ReadProperties(const ui::PropertyBag& bolsa);
    void WriteProperties(ui::PropertyBag& bolsa) const;

    // The caption the kind shows when Caption is "" (empty for 4, 6, 7 and unknown kinds).
    static QString CaptionDeTipo(qint32 tipo);
    // The resource path of the kind's picture, "" for kinds outside 0 to 9.
    static QString ImagenDeTipo(qint32 tipo);

    BotonComando* cmdGeneral = nullptr;

    QSize sizeHint() const override;

signals:
    void Click();
    // The container is told that a saved property changed ("tipo").
    void PropertyChanged(const QString& PropertyName);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void AplicarTipo();

    QString m_caption;
    qint32 m_tipo = 0;
};
