/*
 * Gives the business-day minute as a 16-bit number and waits by processing events.
 */
#include "VariablesFunciones.h"

#include "NewVB.h"
#include "platform/vb/VB.h"

namespace Variables {

qint16 MinutosJornada()
{
    return vb::CInt(NewVB::MinutosDia());
}

void Esperar(double n)
{
    for (double i = 0; i <= n; i += 1)
        vb::DoEvents();
}

}  // namespace Variables
