#pragma once
// Each screen of the program is one global instance, created on first use and reached
// through its class: Clase::instance(). The instance is deleted when the application
// object goes away (before the remaining widgets), so public variables of a screen keep
// their values between showings for the whole run.

#include <QCoreApplication>
#include <QPointer>

namespace ui {

template <class T>
T* InstanciaGlobal()
{
    static QPointer<T> instancia;
    if (!instancia) {
        instancia = new T();
        static const bool registrado = [] {
            qAddPostRoutine([] { delete instancia.data(); });
            return true;
        }();
        (void)registrado;
    }
    return instancia.data();
}

}  // namespace ui
