#pragma once
// Wires the sign-in screen's menu captions (and its other doors) to the screens of the
// program and its data services to the subsystems that provide them.

void RegistrarOpcionesMenu();
