#pragma once
// Puts the payment panel on the order screen: its "Pagar" command and the loading of the
// payment-means buttons. Called once at start-up.
void RegistrarPanelPago();
