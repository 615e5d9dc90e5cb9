/*
 * Collects, field by field, the raw text of a record and the values that later steps need from it.
 * Prepara turns client and installation into flags once per file; Campo then runs for each "extra"
 * field and adds to the same RecordGrezzo, so the order of the fields in the layout decides the
 * order of the text and of the composed keys. The notice inputs gathered here are those from which
 * BloccoPreavviso works out channel and contact, while the unit data feed the four rows written
 * for one client.
 */
#include "import/reader/Lettore_RecordGrezzo.h"

#include "shared/text/Fuzioni_Testo.h"

#include <QStringList>

namespace importazione {

using Fuzioni::Trim;

namespace {

// Clients whose phone, mobile and e-mail arrive in separate fields. Names are compared exactly,
// including case and blanks.
const QStringList gruppoN1 = {"CUVREL",
                              "ACQUETORSIE",
                              "SOMBREL_WUQ",
                              "SOMBREL",
                              "SORMELVINATA",
                              "SORMELVINATA_2023",
                              "TRESK_SERVIZI",
                              "PRUV",
                              "LOPU2018",
                              "VOBY_ACQUANEW",
                              "PULTENA",
                              "TRESK_SERVIZI_2023",
                              "TRESK_SERVIZI_2023_BRINZO",
                              "TRESK_SERVIZI_2023_JUQ",
                              "CUVELSTO2000"};

// Clients that deliver a single contact field beside the mode, so phone, mobile and e-mail are not
// filled from it.
const QStringList gruppoN2 = {"VEMBO",
                              "DULM_NEW",
                              "DULM_WUQ",
                              "TESK_EXT",
                              "TESK_2019",
                              "TUZMA_RETI",
                              "TUZMA_RETI_2023",
                              "KYV_ACQUA",
                              "ACQUA_GULMEO",
                              "ILVO VASTRONE 2017",
                              "NORB2017",
                              "GRAN_BROLT_ACQUA_2020",
                              "ACQUE_DEL_DORSEDO",
                              "CENTRO_GOSTRA_SERVIZI2017",
                              "XEV",
                              "COLLINE_TARPELLE",
                              "MELBUR",
                              "TULB_TP",
                              "TULB_2014",
                              "XEV_2021",
                              "FRASPEL",
                              "ACQUE_GAMBRUZI_2019",
                              "ACQUE_GAMBRUZI_2020",
                              "BIMLA ACQUE",
                              "TESK_2023",
                              "FRUSMALTE_2022",
                              "FRUSMALTE_2022_DORVASCO",
                              "MORZ_ACQUE_2022",
                              "KINU_2022",
                              "PELGASTRA_2020",
                              "JUX_2024"};

// Pads or cuts to exactly the given width: with width 4, "AB" becomes "AB" plus two blanks and
// "ABCDE" becomes "ABCD".
QString nelloSpazio(const QString &valore, int lunghezza)
{
    return valore.leftJustified(lunghezza, ' ', true);
}

} // namespace

// Every flag is assigned anew, so nothing remains from a previous file. The last two flags do not
// depend on `preavviso`, because they serve keys and unit data rather than notices.
void RegoleGrezzo::Prepara(const QString &cliente, const QString &azienda, const QString &fornituraTipo, bool legge218,
                           bool preavviso)
{
    a1_ = preavviso && gruppoN1.contains(cliente);
    a2_ = preavviso && (gruppoN2.contains(cliente) || (cliente == "JUX" && fornituraTipo == "M"));
    b_ = preavviso && cliente == "ILVO CAVURDIANO" && (azienda == "ILVOVASTRONE" || azienda == "ILVOVASTRONE_TEST");
    c_ = preavviso && cliente == "FELSORBI" && azienda == "BASE" && legge218;
    d_ = cliente == "LIMBRASOTO";
    e_ = cliente == "IMMOBILIARE_SAN_TUPRO";
}

// The outputs are cleared before the list is read, so neither may be the same string as `lista`. A
// text without a semicolon is not taken as a list and gives "0". For "M1;T1;;;;E2" the e-mail of
// the second set wins: mode "2", contact "E2".
void ListaContatti218(const QString &lista, QString &modo, QString &contatto)
{
    contatto.clear();
    modo.clear();
    const QStringList voci = lista.split(';');
    if (voci.size() >= 2) {
        static const int ordine[] = {2, 5, 1, 4, 0, 3};
        for (int i : ordine) {
            // Missing items of a short list count as empty.
            const QString v = Trim(voci.value(i));
            if (!v.isEmpty()) {
                contatto = v;
                modo = (i == 2 || i == 5) ? "2" : (i == 1 || i == 4) ? "3" : "1";
                break;
            }
        }
    }
    if (contatto.isEmpty() || modo.isEmpty()) {
        contatto.clear();
        modo = "0";
    }
}

bool RegoleGrezzo::Campo(RecordGrezzo &r, const QString &alias, int lunghezza, const QString &valore,
                         const QString &riga) const
{
    const QString a = alias.toLower();
    // The whole line replaces what earlier fields had collected, and the field feeds no notice
    // input or key. Fields after it are still appended.
    if (a == "tutto_il_record") {
        r.extra = riga;
        return true;
    }
    if (lunghezza < 0)
        return false;
    r.extra += nelloSpazio(valore, lunghezza);
    // Taken from the cut value, so a notice input never exceeds the width of its field.
    const QString preso = Trim(nelloSpazio(valore, lunghezza));
    IngressiPreavviso &p = r.preavviso;
    if (a1_) {
        if (a == "modalita_preavviso")
            p.modo = preso;
        else if (a == "numero_di_telefono")
            p.telefono = preso;
        else if (a == "cellulare")
            p.cellulare = preso;
        else if (a == "indirizzo_email")
            p.email = preso;
    }
    if (a2_) {
        if (a == "modalita_preavviso")
            p.modo = preso;
        else if (a == "contatto_preavviso")
            p.contattoEnte = preso;
    }
    if (b_) {
        // Cleared at each field, so this client's record carries no mode text or mobile, only
        // phone and e-mail.
        p.modo.clear();
        p.cellulare.clear();
        if (a == "numero_di_telefono")
            p.telefono = preso;
        else if (a == "indirizzo_email")
            p.email = preso;
    }
    if (c_ && a == "contatti_218")
        ListaContatti218(preso, p.modo, p.contattoEnte);
    if (d_ || e_) {
        r.extra.replace('\'', '^');
        // The key part comes from the uncut value with apostrophes removed, whereas the raw text
        // turns them into "^" and keeps its width.
        const QString chiave = Trim(QString(valore).remove('\''));
        if (d_) {
            if (a == "cod_impianto")
                r.chiave_impianto = chiave;
            else if (a == "matricola" || a == "descr_cont_cist")
                r.chiave_impianto += chiave;
        } else {
            // The position in this list is the index in lettura_prec, and the four rows of the
            // record read it in the same order. Reordering it would put readings on the wrong
            // meters.
            static const QStringList letture = {"lettura_prec_acqua_calda1", "lettura_prec_acqua_fredda1",
                                                "lettura_prec_acqua_calda2", "lettura_prec_acqua_fredda2"};
            // This field starts the key and the ones below append to it, so it has to precede them
            // in the layout; otherwise it overwrites their parts.
            if (a == "stabile") {
                r.chiave_stabile = chiave;
            } else if (a == "tipo" || a == "interno") {
                r.chiave_stabile += chiave;
            } else if (a == "codice_id_ui") {
                r.chiave_stabile += chiave;
                r.codice_id_ui = chiave;
            } else if (const qsizetype k = letture.indexOf(a); k >= 0) {
                r.lettura_prec[k] = chiave;
            }
        }
    }
    return true;
}

} // namespace importazione
