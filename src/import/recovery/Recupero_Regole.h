#pragma once
// The rules of the recovery keys, as the key table runs them: each asks for its file, reads and checks
// it, applies it and gives back its report. The keys of one family pass their key in the context.

#include "import/recovery/Recupero.h"

namespace recupero::regole {

// Store articles, every loader of the store keys (the variant by key).
EsitoChiave Magazzino(const Contesto &c, Contatori &n);
// Ready-made notice statements of one client.
EsitoChiave IstruzioniPreavviso(const Contesto &c, Contatori &n);
// The locality split off the end of the address.
EsitoChiave LocalitaDaIndirizzo(const Contesto &c, Contatori &n);
// Zone, book and route position from a fixed-length file.
EsitoChiave LibroPagina(const Contesto &c, Contatori &n);
// Reading periodicity from zipped state files.
EsitoChiave StatiPeriodicita(const Contesto &c, Contatori &n);
// Route order and position by customer code, in every work order of the client.
EsitoChiave RecuperaGiro(const Contesto &c, Contatori &n);
// Visit outcomes written as read readings.
EsitoChiave RecuperoEsiti(const Contesto &c, Contatori &n);
// Tap-point values as extra columns of one fixed work order.
EsitoChiave ValoriPrese(const Contesto &c, Contatori &n);
// Meter coordinates for free readings without a position, by customer code.
EsitoChiave CoordinateLibere(const Contesto &c, Contatori &n);
// Coordinates and bracketed notes by PDR, from one or two workbooks.
EsitoChiave CoordinateENote(const Contesto &c, Contatori &n);
// Coordinates in any state, by customer code, from a sheet without header.
EsitoChiave CoordinateSempre(const Contesto &c, Contatori &n);
// New meter and corrector serials from a ";" file.
EsitoChiave VariazioneMatricole(const Contesto &c, Contatori &n);
// Serials of replaced meters, the old one kept as parent serial.
EsitoChiave MatricoleSostituite(const Contesto &c, Contatori &n);
// Tap-point survey corrections.
EsitoChiave ModificaPrese(const Contesto &c, Contatori &n);
// Tap points and delivery points of a work order.
EsitoChiave CaricaPrese(const Contesto &c, Contatori &n);
// Notice mode and contact by PDR, the first contact present deciding the mode.
EsitoChiave ContattiPreavviso(const Contesto &c, Contatori &n);
// Customers marked to be warned, by PDR.
EsitoChiave MarchePreavviso(const Contesto &c, Contatori &n);
// Phone numbers and parent serials by customer code, and their extra-column rows.
EsitoChiave TelefoniEPadri(const Contesto &c, Contatori &n);
// Notice contact, date and band by customer code, released to the notice terminal.
EsitoChiave PreavvisiConTerminale(const Contesto &c, Contatori &n);
// Notice mode, contact, date and band by PDR.
EsitoChiave PreavvisiPerPdr(const Contesto &c, Contatori &n);
// Visit dates close to today, band, accessibility and note.
EsitoChiave VisiteVicine(const Contesto &c, Contatori &n);
// Notice contacts of the four file families (the variant by key).
EsitoChiave RecapitiPreavviso(const Contesto &c, Contatori &n);
// Messages for the terminals.
EsitoChiave Messaggi(const Contesto &c, Contatori &n);
// Contact details as an extra column.
EsitoChiave RecapitiDettaglio(const Contesto &c, Contatori &n);
// Appointments: readings back into new loads.
EsitoChiave Appuntamenti(const Contesto &c, Contatori &n);
// Customer codes for readings imported without one.
EsitoChiave CodiciMancanti(const Contesto &c, Contatori &n);
// Customer codes by PDR.
EsitoChiave CodiciPerPdr(const Contesto &c, Contatori &n);
// Parent serials by PDR and serial.
EsitoChiave MatricolePadre(const Contesto &c, Contatori &n);
// Customer name, locality, town and accessibility by customer code.
EsitoChiave AnagraficaUtenti(const Contesto &c, Contatori &n);
// Notes by PDR from a fixed-width file.
EsitoChiave NotePerPdr(const Contesto &c, Contatori &n);
// Bill references in front of the note.
EsitoChiave Bollette(const Contesto &c, Contatori &n);

} // namespace recupero::regole
