#pragma once
// The check work order of installation TESK: the shipped readings of the open work order that the
// office marked with '1' go, cleared, into a new work order that the operator names.

#include "fieldwork/derived/Lavorazione_Aperta.h"

namespace verifiche {

void CreaLavorazionePerVerificheTESK(const derivate::Aperta &r);

} // namespace verifiche
