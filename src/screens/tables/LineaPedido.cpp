#include "LineaPedido.h"

#include "foundation/Variables.h"
#include "platform/vb/VB.h"

#include <cmath>

QString TextoNumero(double valor)
{
    return vb::CStr(valor);
}

double MontoMoneda(double valor)
{
    const double f = gFacturacionDecimales ? 100.0 : 1.0;
    // A tiny allowance keeps 0.285 x 100 = 28.499999... on the side the format rounds to.
    const double redondo = std::floor(std::fabs(valor) * f + 0.5 + 1e-7) / f;
    return valor < 0 ? -redondo : redondo;
}
