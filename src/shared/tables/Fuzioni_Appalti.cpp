/*
 * Loads the contracts, joined with their clients and supplies, into TabellaAppalti and answers
 * look-ups from that memory. CaricaAppalti clears the table, runs one query and fills the entry of
 * each row by walking the column list, whose phase numbers end up in the error message. The
 * look-ups see only what the last load left, so the load has to come first. A pointer from
 * AppaltoDaId leads into the shared table, and a later load rewrites the entry behind it.
 */
#include "shared/tables/Fuzioni_Appalti.h"

#include "shared/tables/Fuzioni_Colonne.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace Fuzioni {

namespace {

using colonne::Campo;
using colonne::Tipo;
using R = RecordAppalto;

// The columns of a contract row in the order they are read, each with the phase that an error
// message reports. `tollerante`: a value that cannot be read leaves the field and goes on.
struct CampoAppalto {
    // Number shown in the error message when this column stops the load; it need not be unique, as
    // 60 and 63 stand for several columns.
    int fase;
    Campo<R> campo;
    // Text and flag columns cannot fail to convert, so this matters for numeric ones: in the list
    // below it lets the load go on past a bad gestione_data_limite.
    bool tollerante = false;
};

// The field's type picks the conversion unless a Tipo is given. With NumeroDaTesto a Null
// appalto_righe_di_intestazione stops the load at phase 29, whereas a Null file_tipo is read as 0.
// A column the result lacks is skipped, so a misspelt name here gives no error.
const CampoAppalto campiAppalto[] = {
    {8, {"ente_id", &R::ente_id}},
    {9, {"ente_nome", &R::ente_nome}},
    {10, {"fornitura_descrizione", &R::fornitura_descrizione}},
    {11, {"fornitura_id", &R::fornitura_id}},
    {12, {"fornitura_tipo", &R::fornitura_tipo}},
    {13, {"appalto_id", &R::appalto_id}},
    {14, {"appalto_lunghezza_record", &R::appalto_lunghezza_record}},
    {15, {"appalto_lunghezza_record_out", &R::appalto_lunghezza_record_out}},
    {16, {"appalto_pattern", &R::appalto_pattern}},
    {17, {"appalto_pattern_out", &R::appalto_pattern_out}},
    {18, {"appalto_recupera_acc", &R::appalto_recupera_acc}},
    {19, {"appalto_recupera_cifre", &R::appalto_recupera_cifre}},
    {20, {"appalto_recupera_civico", &R::appalto_recupera_civico}},
    {21, {"appalto_recupera_letpre", &R::appalto_recupera_letpre}},
    {22, {"appalto_recupera_locazione", &R::appalto_recupera_locazione}},
    {23, {"appalto_recupera_matricola", &R::appalto_recupera_matricola}},
    {24, {"appalto_recupera_note_contatore", &R::appalto_recupera_note_contatore}},
    {25, {"appalto_recupera_ubicazione_contatore", &R::appalto_recupera_ubicazione_contatore}},
    {26, {"appalto_esiste_tracciato", &R::appalto_esiste_tracciato}},
    {27, {"appalto_separatore", &R::appalto_separatore}},
    {28, {"appalto_separatore_out", &R::appalto_separatore_out}},
    {29, {"appalto_righe_di_intestazione", &R::appalto_righe_di_intestazione, Tipo::NumeroDaTesto}},
    {30, {"appalto_righe_di_intestazione_out", &R::appalto_righe_di_intestazione_out, Tipo::NumeroDaTesto}},
    {31, {"file_tipo", &R::file_tipo}},
    {32, {"file_tipo_out", &R::file_tipo_out}},
    {33, {"flag_decimali", &R::flag_decimali}},
    {34, {"flag_segn_su_lettura", &R::flag_segn_su_lettura}},
    {35, {"flag_segn_su_non_lettura", &R::flag_segn_su_non_lettura}},
    {36, {"flag_correttore", &R::flag_correttore}},
    {37, {"flag_corretto", &R::flag_corretto}},
    {38, {"numero_segnalazioni", &R::numero_segnalazioni}},
    {39, {"max_invio_record_per_file", &R::max_invio_record_per_file}},
    {40, {"struttura_file_in", &R::struttura_file_in}},
    {41, {"record_utente", &R::record_utente}},
    {42, {"record_indirizzo", &R::record_indirizzo}},
    {43, {"record_localita", &R::record_localita}},
    {44, {"record_contatore", &R::record_contatore}},
    {45, {"record_note", &R::record_note}},
    {46, {"dividi_indcivbar", &R::dividi_indcivbar}},
    {47, {"crea_letmin_letmax", &R::crea_letmin_letmax}},
    // Columns of later schema versions: read when the database has them.
    {50, {"localita_in_nome_file", &R::localita_in_nome_file}},
    {51, {"localita_codificata", &R::localita_codificata}},
    {52, {"avvisa_numero_letture_in_spe", &R::avvisa_numero_letture_in_spe}},
    {53, {"riempire_da_colonna_per_file_tipo_4", &R::riempire_da_colonna_per_file_tipo_4}},
    {54, {"file_con_record_a_righe_multiple", &R::file_con_record_a_righe_multiple}},
    {55, {"recupera_coordinate_gps", &R::recupera_coordinate_gps, Tipo::FlagByte}},
    {56, {"abilita_triorarie_energia", &R::abilita_triorarie_energia, Tipo::FlagByte}},
    {57, {"appalto_recupera_matricola_correttore", &R::appalto_recupera_matricola_correttore}},
    {58, {"Perc_letmin", &R::Perc_letmin}},
    {59, {"Perc_letmax", &R::Perc_letmax}},
    {60, {"legge_117", &R::legge_117}},
    {60, {"legge_218", &R::legge_218}},
    {60, {"flag_defalchi", &R::flag_defalchi}},
    {60, {"pubblica_file_out_su_ftp", &R::pubblica_file_out_su_ftp}, true},
    {61, {"gestione_data_limite", &R::gestione_data_limite}, true},
    {62, {"tipo_di_appalto", &R::tipo_di_appalto}, true},
    {63, {"gestisci_girocontatore", &R::gestisci_girocontatore}, true},
    {63, {"legge_609", &R::legge_609}, true},
    {63, {"flag_gestione_pdp", &R::flag_gestione_pdp}, true},
};

bool erroreAppalti(int fase, const QString &descrizione)
{
    main_prg::MostraMessaggio("#", "Errore Appalti",
                              "Errore nel caricare gli appalti alla fase [ " + QString::number(fase) + " ] [ " +
                                  descrizione + " ]");
    return false;
}

} // namespace

RecordAppalto *AppaltoDaId(const QString &appaltoId)
{
    if (!IsIntero(appaltoId))
        return nullptr;
    const qlonglong id = appaltoId.trimmed().toLongLong();
    if (id < 0 || id > 200)
        return nullptr;
    return &TabellaAppalti[size_t(id)];
}

bool CaricaAppalti(Avanzamento *avanzamento)
{
    main_prg::ScriviLog("Caricamento APPALTI");
    // Every entry starts clean, so that a contract deleted since the last load leaves nothing.
    for (size_t i = 1; i < TabellaAppalti.size(); ++i) {
        TabellaAppalti[i] = RecordAppalto{};
        // The index is a provisional ente_id that a loaded row overwrites; the empty ente_nome is
        // what marks the entry as unused.
        TabellaAppalti[i].ente_id = qint16(i);
    }
    // The inner joins drop a contract without a client or without a supply of the same id and
    // type. The order sets only the sequence of reading, since a row goes to the entry of its id.
    const QString sql = "select * from ente inner join (appalto inner join fornitura on "
                        "appalto_fornitura=fornitura_id and appalto_tipo=fornitura_tipo) on "
                        "ente.ente_id=appalto.appalto_ente_id order by ente_nome, appalto_fornitura, appalto_tipo";
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, sql, {}, "nel caricare gli appalti"))
        return erroreAppalti(4, MySql::UltimoErrore);
    const int totale = rs.RecordCount();
    for (int riga = 1; !rs.Eof(); rs.MoveNext(), ++riga) {
        AggiornaAvanzamento(avanzamento, riga, totale);
        QString errore;
        qint64 id = 0;
        // The id is read first because it chooses the entry to fill. An id of 40000 does not fit
        // 16 bits and stops at phase 7 with Overflow; 201 fits but lies outside the table and
        // stops at phase 8.
        if (!colonne::Numero(rs.Field("appalto_id"), -32768, 32767, id, &errore))
            return erroreAppalti(7, errore);
        if (id < 0 || id > 200) {
            main_prg::ScriviLog("### Errore nel caricare gli appalti: l'appalto " + QString::number(id) +
                                " è fuori dai limiti della tabella degli appalti (0-200); caricamento interrotto");
            return erroreAppalti(8, colonne::ErroreIndice);
        }
        // Fields go straight into the shared entry, so after a failure the table keeps the rows
        // already read and this row's fields up to the bad column.
        RecordAppalto &voce = TabellaAppalti[size_t(id)];
        for (const CampoAppalto &c : campiAppalto) {
            if (!colonne::Leggi(rs, c.campo, voce, errore) && !c.tollerante)
                return erroreAppalti(c.fase, errore);
        }
    }
    rs.Close();
    main_prg::ScriviLog("Ok");
    return true;
}

qint16 GetEnteIdDaNome(const QString &nome)
{
    if (nome.isEmpty())
        return 0;
    const QString chiave = nome.toUpper();
    // Entries are tried in order of contract id. The test for an empty name skips unused entries,
    // whose ente_id may be merely their index.
    for (size_t i = 1; i < TabellaAppalti.size(); ++i) {
        if (!TabellaAppalti[i].ente_nome.isEmpty() && TabellaAppalti[i].ente_nome.toUpper() == chiave)
            return TabellaAppalti[i].ente_id;
    }
    return 0;
}

qint16 GetAppaltoIdDaNome(const QString &nome)
{
    return GetEnteIdDaNome(nome);
}

} // namespace Fuzioni
