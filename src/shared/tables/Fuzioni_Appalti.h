#pragma once
// The contract table: every contract of the installation with its client and supply kind, indexed
// by contract id. The upper-cased `ente_nome` is the client key by which the program chooses
// client-specific behaviour.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QString>
#include <array>

namespace Fuzioni {

struct RecordAppalto {
    qint16 ente_id = 0;
    QString ente_nome; // empty: the entry holds no contract
    qint16 appalto_id = 0;
    QString appalto_pattern;
    QString appalto_pattern_out;
    qint16 appalto_lunghezza_record = 0;
    qint16 appalto_lunghezza_record_out = 0;
    bool appalto_recupera_letpre = false;
    bool appalto_recupera_acc = false;
    bool appalto_recupera_locazione = false;
    bool appalto_recupera_matricola = false;
    qint16 appalto_recupera_civico = 0; // a mode: 1 house number found on site, 2 address and number
    bool appalto_recupera_cifre = false;
    bool appalto_recupera_note_contatore = false;
    bool appalto_recupera_ubicazione_contatore = false;
    bool appalto_recupera_matricola_correttore = false;
    bool appalto_esiste_tracciato = false;
    QString appalto_separatore;
    QString appalto_separatore_out;
    quint8 appalto_righe_di_intestazione = 0;
    quint8 appalto_righe_di_intestazione_out = 0;
    QString fornitura_id;
    QString fornitura_tipo;
    QString fornitura_descrizione; // also the contract's sub-folder under the client's folders
    quint8 file_tipo = 0;
    quint8 file_tipo_out = 0;
    bool flag_decimali = false;
    bool flag_segn_su_lettura = false;
    bool flag_segn_su_non_lettura = false;
    bool flag_correttore = false;
    bool flag_corretto = false;
    quint8 numero_segnalazioni = 0;
    qint32 max_invio_record_per_file = 0;
    quint8 struttura_file_in = 0;
    QString record_utente;
    QString record_indirizzo;
    QString record_localita;
    QString record_contatore;
    QString record_note;
    bool dividi_indcivbar = false;
    quint8 crea_letmin_letmax = 0;
    quint8 localita_in_nome_file = 0;
    quint8 localita_codificata = 0;
    quint8 avvisa_numero_letture_in_spe = 0;
    quint8 riempire_da_colonna_per_file_tipo_4 = 0;
    bool file_con_record_a_righe_multiple = false;
    quint8 recupera_coordinate_gps = 0;   // 255 when set
    quint8 abilita_triorarie_energia = 0; // 255 when set
    bool pubblica_file_out_su_ftp = false;
    qint16 Perc_letmin = 0;
    qint16 Perc_letmax = 0;
    qint16 gestione_data_limite = 0;
    bool legge_117 = false;
    bool legge_218 = false;
    bool flag_defalchi = false;
    QString tipo_di_appalto;
    bool gestisci_girocontatore = false;
    bool legge_609 = false;
    bool flag_gestione_pdp = false;
};

inline std::array<RecordAppalto, 201> TabellaAppalti; // index = contract id 0..200

// The entry of a contract id given as text; nullptr when it is not a whole number 0 to 200.
RecordAppalto *AppaltoDaId(const QString &appaltoId);
// The same for a contract index held as a number (the transcoders and the classification).
inline RecordAppalto *AppaltoDaId(int appaltoId)
{
    return appaltoId >= 0 && appaltoId <= 200 ? &TabellaAppalti[size_t(appaltoId)] : nullptr;
}

// Loads every contract (client, contract and supply kind joined, ordered by client name, supply
// and contract type) into TabellaAppalti, reporting each row on `avanzamento`. Columns that the
// database does not have yet (older schema versions) leave their fields at their reset values.
// True when the table was read to its end, also when there is no contract; false after an error,
// which is shown ("Errore Appalti").
bool CaricaAppalti(Avanzamento *avanzamento = nullptr);

// The client id of the first contract entry 1 to 200 whose client name equals `nome` without
// regard to case; 0 when none does or the name is empty.
qint16 GetEnteIdDaNome(const QString &nome);
qint16 GetAppaltoIdDaNome(const QString &nome); // the same look-up under the name other windows use

} // namespace Fuzioni
