// Generated from the catalogue of fixed header texts; each text is one line, written exactly.

#include "export/output/Intestazioni_Out.h"

namespace esportazione {

// Gives the table in which a header text is found by its key. The key must match exactly, case and
// spaces included. A part after a vertical bar, as in MIRBO_2019|A or TESK_SOSTITUZIONI|per_TESK,
// picks a second text for the same client, so a lookup has to build the same combined key. The
// texts hold no line break, so the line end is not part of what is returned.
const QHash<QString, QString> &TestiIntestazione()
{
    // The lambda runs at the first call and the hash is const afterwards, so later calls only read
    // it. The language runs the initialisation of a local static once, even when several threads
    // arrive together.
    static const QHash<QString, QString> testi = [] {
        // A modifiable hash is needed while filling. insert replaces the value of a key already
        // present, so a client listed in two blocks would get the text of the later one without
        // any warning; look for a key here before adding it.
        QHash<QString, QString> h;
        // Each block loops over the keys that share its text, so a client with an equal layout
        // needs only its key added to the list. Adjoining literals are joined by the compiler, so
        // a name may be cut in two, as Ubicazion and e Misuratore are; a space added at such a
        // break would end up in the header. This text has 56 columns, and Longitudine, Quota and
        // Destinazione occur twice (21 and 48, 23 and 50, 31 and 56), so a column is identified by
        // its position, not by its name.
        for (const char16_t *k : {u"FRASPEL"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Codice ordine di lettura;Codice unita di lettura;PDP;Utilizzatore;Nome Strada;Num. Civico;"
                         "Est. Civico;codice scala;codice piano;codice interno;Comune;Matricola Misuratore;Ubicazion"
                         "e Misuratore;Marca Misuratore;Modello Misuratore;Classe Misuratore (diametro);Num. cifre;A"
                         "nno fabbricazione;Accessibilit?;Des. Accessibilit?;Longitudine;Latitudine;Quota;Datum;Dilu"
                         "ition of precision;Data ultima lettura;Ultima lettura misuratore;Consumo minimo previsto;C"
                         "onsumo massimo previsto;Modalit?;Destinazione;P. Obbligatorio;Codice Letturista;Lettura es"
                         "eguita;Data lettura;Ora lettura;Lettura;Matricola rilevata;Classe misuratore;Anno fabbrica"
                         "zione;Indirizzo misuratore;N.Civ misuratore;Numero cifre;Codice accessibilita rilevata;Not"
                         "e codificate;Note libere;Letta da cartolina;Longitudine;latitudine;Quota;Diluition of prec"
                         "ision;Ubicazione misuratore rilevata;Data esecuzione preavviso;Ora preavviso;Modalita;Dest"
                         "inazione"));
        // 40 names with a semicolon after the last one too, so splitting the text at semicolons
        // gives 41 parts, the last one empty. This text and the next share their first 22 columns;
        // here 23 and 24 are the minimum and maximum expected consumption.
        for (const char16_t *k : {u"MIRBO_2019|A"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Giro Lettura;Progressivo Lettura;Servizio;Codice ordine di lettura;Codice unità di lettura"
                         ";PDR;Utilizzatore;Indirizzo;Località Zona;Comune;Nome Strada;Num. Civico;Est. Civico;Matri"
                         "cola;Num. cifre;Ubicazione;Accessibilità;Des. Accessibilità;Stato;Sistema Misura;Data ulti"
                         "ma lettura;Ultima lettura misuratore;Consumo minimo previsto;Consumo massimo previsto;Reca"
                         "pito Telefonico;Longitudine;Latitudine;Codope;Dtle;Hle;Let;Ncifre;Note;NoteCod;MatrNew;Fle"
                         ";Fri;PosX;PosY;AccNew;"));
        // 42 names and a closing semicolon. Columns 23 and 24 hold the repeated and the corrected
        // previous reading in place of the consumption limits, and Lrip and Lcor come after Let.
        // From Ncifre on, each column therefore sits two places further than in the variant above:
        // Ncifre is 34 here and 32 there. The blank before the semicolon in column 23 belongs to
        // the name.
        for (const char16_t *k : {u"MIRBO_2019"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Giro Lettura;Progressivo Lettura;Servizio;Codice ordine di lettura;Codice unità di lettura"
                         ";PDR;Utilizzatore;Indirizzo;Località Zona;Comune;Nome Strada;Num. Civico;Est. Civico;Matri"
                         "cola;Num. cifre;Ubicazione;Accessibilità;Des. Accessibilità;Stato;Sistema Misura;Data ulti"
                         "ma lettura;Ultima lettura misuratore;Lettura precedente ripetuta ;Lettura precedente corre"
                         "tta;Recapito Telefonico;Longitudine;Latitudine;Codope;Dtle;Hle;Let;Lrip;Lcor;Ncifre;Note;N"
                         "oteCod;MatrNew;Fle;Fri;PosX;PosY;AccNew;"));
        // 33 columns. The last nine, from MATRICOLA_NUOVA to RISPETTO ORARIO, have the same names
        // and order as the end of TOXU's header, but start at column 25 here and at 32 there.
        for (const char16_t *k : {u"U7U"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "IDN_UTEN_ERN;MATRICOLA;COMUNE;DES_TIPO_VIA;INDIRIZZO;CIVICO;BARRATO;PIANO;SCALA;INTERNO;CA"
                         "P;NOTA;NUM_SEQUENZA_PEC;TIPO_CTR;ACCESSIBILITA;ANNO;QUA_POR_POT_CORSO;COD_SAVALLO;ODL;TIPO"
                         "LOGIA PRATICA;NOME;COGNOME;TEL_1;TEL_2;MATRICOLA_NUOVA;DATA_PIANIFICATA;FASCIA_ORARIA;DATA"
                         "_ESECUZIONE;ORA_ESECUZIONE;OPERATORE;SEGNALAZIONE;NOTE;RISPETTO ORARIO"));
        // 31 columns. Four of the _RIM names repeat names from columns 19 to 23, but not in the
        // same order: the type ZZTIPOAPP is second in the first group, after ZZMATRCONT, while
        // ZZTIPOAPP_RIM is fourth in its group, at column 27. One group's order cannot be reused
        // for the other.
        for (const char16_t *k : {u"OBLUNDA_SOSTITUZIONI"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "PDR;AUFNR;TEXT_TESTA1;TEXT_TESTA2;TEXT_TESTA3;ARBPL;ZZDTCHIAMATA;ZZDATAINIZIO;ZZORAINIZIO;"
                         "ZZDATAFINE;ZZORAFINE;ILART;ZZLTXA1;ZZLTXA2;ZZLTXA3;ZPERSONAPRES;ZQUALIFICA;ZZDATALETT;ZZMA"
                         "TRCONT;ZZTIPOAPP;ZANNOCOSTR;ZZCOEFFTR;ZZLETTINIZ;ZZMATRCONT_RIM;ZANNOCOSTR_RIM;ZZLETTINIZ_"
                         "RIM;ZZTIPOAPP_RIM;ZZMOTIVO_RIM;materiale;Menge 23060;RINUNCIA VERIFICA METROLOGICA"));
        // 31 columns. OPERATORE appears twice, at 24 between the planned date and the time slot,
        // and at 27 after the date of the work. Longitude comes before latitude (3 and 4), the
        // reverse of BOVINTA_ENERGIA's order.
        for (const char16_t *k : {u"GLUMO"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "IMPIANTO;ODL;LONGITUDINE;LATITUDINE;POD;MATRICOLA_VECCHIA;ZONA_URBANISTICA;MOTIVO_GARANZIA"
                         "_FORNITURA;POTENZA KW;FORNITURA MONOFASE/TRIFASE;NOME;COGNOME;RAGIONE SOCIALE;INDIRIZZO;NU"
                         "M_CIVICO;PIANO;INTERNO;SCALA;PALAZZINA;INDIRIZZO_NON CERTIFICATO;TELEFONO;NON INTERROMPIBI"
                         "LI;DATA PIANIFICAZIONE;OPERATORE;FASCIA ORARIA;DATA INTERVENTO;OPERATORE;SEGNALAZIONI;MATR"
                         "ICOLA_NUOVA;SIGILLO INSTALLATO;NOTE"));
        // 36 names and a closing semicolon, so a split yields 37 parts with an empty last one.
        // Latitude is 29 and longitude 30. The three photo columns run from the third-last to the
        // last photo, 33 to 35.
        for (const char16_t *k : {u"BOVINTA_ENERGIA"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "TIPO_FORNITURA;DP;PUNTOPRESA;MATRICON;LETTURA;DATA_LETTURA;ORA_LETTURA;SEGN1;SEGN2;SEGN3;L"
                         "ETTURA_CORRRETTORE;LETTURA_CORRETTA;MATRICOLA_NUOVA;MATRICOLA_CORRETTORE_NUOVA;CIFRE_NUOVE"
                         ";CIFRE_CORRETTORE_NUOVE;UTENTE_NUOVO;INDIRIZZO_NUOVO;CIVICO_NUOVO;BARRATO_NUOVO;LOCALITA_N"
                         "UOVA;SCALA_NUOVA;PIANO_NUOVO;INTERNO_NUOVO;ZONA_NUOVA;LIBRO_NUOVO;PROGRESSIVO_ISTRUZIONE_N"
                         "UOVO;ACCESSIBILE;LATITUDINE;LONGITUDINE;SATELLITI;NOTA_LETTURISTA;TERZULTIMA_FOTO;PENULTIM"
                         "A_FOTO;ULTIMA_FOTO;NOTA_UBICAZIONE;"));
        // A layout of its own, not an extension of BOVINTA_ENERGIA: 53 columns and no closing
        // semicolon. Ubicazione Misuratore is both 18 and 48, and the coordinates appear at 32 and
        // again at 49. The second group of coordinates has no Datum, so it is one column shorter
        // than the first.
        for (const char16_t *k : {u"BOVINTA_ENERGIA_2022"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Servizio;Codice ordine di lettura;Codice unita di lettura;PDP;Utilizzatore;Recapito Telefo"
                         "nico;Recapito E-Mail;Nome Strada;Num. Civico;Est. Civico;codice scala;codice piano;codice "
                         "interno;CAP;Localita Zona;Comune;Matricola Misuratore;Ubicazione Misuratore;Marca Misurato"
                         "re;Modello Misuratore;Classe Misuratore (diametro);Num. cifre;Accessibilita;Des. Accessibi"
                         "lita;Progressivo;Stato;Venditore;Data ultima lettura;Ultima lettura misuratore;Consumo min"
                         "imo previsto;Consumo massimo previsto;Longitudine;Latitudine;Quota;Datum;Zona di Riferimen"
                         "to;Diluition of precision;Lettura Eseguita;Data Lettura;Ora Lettura;Lettura;Matricola Rile"
                         "vata;Numero cifre;Codice accessibilita rilevata;Note codificate;Note libere;Letta da carto"
                         "lina;Ubicazione Misuratore;Longitudine;Latitudine;Quota;Zona di Riferimento;Diluition of p"
                         "recision"));
        // 24 columns. The ten from 13 to 22 are the newly found values, accessibility first and
        // meter location last; the corrector's new serial number (20) is kept apart from the
        // meter's (15).
        for (const char16_t *k : {u"DREVONILA"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Distributore;Appaltatore;PdR;Latitudine;Longitudine;Nr satelliti;Lettura Contatore;Lettura"
                         " Correttore;Lettura Ripetuta Correttore;Data Tentativo di Lettua;OraTentativo di Lettura;R"
                         "ilascio Avviso (cartolina);Nuova Accessibilità Rilevata;Nuove Cifre Contatore Rilevate;Nuo"
                         "va Matricola Contatore Rilevata;Nuovo Indirizzo Rilevato;Nuovo Civico Rilevato;Nuovo Calib"
                         "ro Rilevato;Nuovo Anno Rilevato;Nuova Matricola correttore Rilevata;Nuovo Stato rubinetto "
                         "PDR rilevato;Nuova Ubicazione Contatore rilevata;Note Codificate;Nota Letturista"));
        // Two towns share these five columns. A blank follows each semicolon and is part of the
        // text: a split at semicolons alone gives a second name that begins with a space.
        for (const char16_t *k : {u"COMUNE_CULVESI", u"COMUNI_GULVARO"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Matricola contatore; Data lettura; Lettura; Messaggio letturista; Ubicazione contatore"));
        // 19 columns without a closing semicolon. The values that were found new are not in one
        // run: location, serial number and digits are 12 to 14, while address and house number are
        // 18 and 19, after accessibility and coordinates.
        for (const char16_t *k : {u"VURN"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "AZIENDA;PDR;COD_SERVIZIO;MATRICOLA;TIPO_SERV;DATA_LETT;ORA_LETT;LETTURA;CAUSALE_1;CAUSALE_"
                         "2;NOTA_LETTURISTA;UBICAZIONE_NUOVA;MATRICOLA_NUOVA;CIFRE_NUOVE;ACCESSIBILITA;LATITUDINE;LO"
                         "NGITUDINE;INDIRIZZO_NUOVO;CIVICO_NUOVO"));
        // Ten columns separated by a comma and a blank, not by semicolons, so code that splits or
        // counts columns at semicolons would see a single one.
        for (const char16_t *k : {u"VARMELOCCA"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Impianto, Comune, Numero di serie vecchio, Matricola trovata, data_sostituzione, lettura_c"
                         "ontatore_vecchio, lettura_nuovo, numero_serie_nuovo, cod_causale_anomalia, note_anomalia"));
        // 16 columns, again with commas. Two of the commas, before lettura_nuovo and before
        // cod_causale_anomalia, have no blank after them, so a split must be made at the comma
        // alone and the blanks trimmed. ESEGUITO comes first, which moves Impianto from column 1
        // in the older layout to 2.
        for (const char16_t *k : {u"VARMELOCCA_2019"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "ESEGUITO, Impianto, Ragione Sociale, Indirizzo, civico, frazione, comune, aggiunta ubicazi"
                         "one, numero_serie_vecchio, matricola trovata, data sostituzione, lettura contatore vecchio"
                         ",lettura_nuovo, numero_serie_nuovo,cod_causale_anomalia, note_anomalia"));
        // 22 columns with a blank after each semicolon. The serial number on record (1) and the
        // one found (2) stand side by side, while the check of the serial number is a column of
        // its own, 17.
        for (const char16_t *k : {u"COMUNE_TAMBLO_MORVESSA"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Matricola; Matricola rilevata; Rilevatore; Data; Ora; Esito; Nome utenza trovata; Recapito"
                         " telefonico; Recapito mail; Accessibilità misuratore; Posizionemento Misuratore; Funzional"
                         "ità Misuratore; Lettura rilevata; Tipologia utilizzo; Latitudine; Longitudine; Verifica ma"
                         "tricola; Verifica sigillo; Posizionamento etichetta; Consegna istanza; note letturista; Ca"
                         "usale"));
        // Four clients share these 24 columns, so an edit here changes the header of all of them.
        // The key PEBRU GRUNDOLA contains a blank, not an underscore. OPERATORE occurs twice, at 2
        // before the appointment and at 22 after the execution date.
        for (const char16_t *k : {u"ILVO", u"CUVREL_SOST", u"FRUM_SOST", u"PEBRU GRUNDOLA"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "STATO;OPERATORE;DATA APPUNTAMENTO;FASCIA ORARIA;NomeBP/Rag. Soc.;COMUNE;VIA;CIVICO;ODL;IMP"
                         "IANTO;POSTA ELETTRONICA;CELLULARE;FISSO;CODICE ACCESSIBILITA';MATRICOLA;MATRICOLA_NUOVA;LE"
                         "TTURA_VECCHIO;SIGILLO;BUSTA;NOTE APPUNTAMENTO;DATA ESECUZIONE;OPERATORE;CAUSALE;DESCRIZION"
                         "E CAUSALE"));
        // Eleven columns. The serial number of the radiologger (2) comes before that of the meter
        // (3), and tipologia intervento (4) is distinct from the closing intervento (11).
        for (const char16_t *k : {u"WEJ"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Puf;matricola radiologger;matricola contatore;tipologia intervento;data pianificazione;dat"
                         "a esecuzione;esito;dettaglio esito;operatore;ripasso;intervento"));
        // The separator is the vertical bar, also after the last name: 49 names, 50 parts when
        // split. This bar has nothing to do with the one inside keys such as MIRBO_2019|A.
        // Longitudine, Latitudine and Quota are 27 to 29 and again 44 to 46. The key is separate
        // from JUX, which has no text in this table.
        for (const char16_t *k : {u"JUX_2024"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Servizio|Num. Ordine|Gruppo|Progressivo|Pdr|Nome Utente - Utilizzatore|Partita Iva Vendito"
                         "re|Indirizzo|Localit` Zona|Comune|Codice Strada|Nome strada|Num. Civico|Est. Civico|codice"
                         " scala|codice piano|codice interno|Matricola Misuratore|Num. cifre Misuratore|Ubicazione M"
                         "isuratore|Data ultima lettura|Ultima lettura|Consumo Minimo Plausibile|Consumo Massimo Pla"
                         "usibile|Stato|Accessibilit`|Longitudine|Latitudine|Quota|Datum|Diluition of precision|Cana"
                         "le|Destinazione|P. Obbligatorio|Data Lettura|Ora Lettura|Lettura|Numero cifre|Note libere|"
                         "Note codificate|Codice accessibilità rilevata|Lettura Eseguita|Matricola Rilevata|Longitud"
                         "ine|Latitudine|Quota|Diluition of precision|Data Preavviso|Ora|"));
        // The same six clients also share one entry in the file-name replacements, xls to csv. Of
        // the 32 columns, Anno stands at 13 and 21, and the pair of reading time and meter reading
        // comes twice, at 25 and 26 and at 28 and 29, with only the capitals differing. A lookup
        // by name that ignores case would therefore confuse them. The colon inside Lista Materiali
        // is part of a name, not a separator.
        for (const char16_t *k : {u"WUQ", u"GORTEL", u"SOLTU", u"DOMBREVASI", u"GUSAVO", u"ZOX"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Pratica;Attività da Eseguire;Attività Collegate;Richiedente;PdR;Utenza;Città;Indirizzo;Ubi"
                         "cazione;Accessibilità;Misuratore;Sistema di Lettura;Anno;Data Prevista;Telefono;Stato Pred"
                         "isposizione;Data Esecuzione;Misuratore Installato;Lunghezza;Modello;Anno;Diametro;Cifre;Op"
                         "eratore_telefonico;Ora lettura;Lettura MIsuratore;Tipo Chiusura;Ora Lettura;Lettura Misura"
                         "tore;Lista Materiali (CodProd:Qtà);Nome Allegato;Note"));
        // 39 columns. The 17 from 22 to 38 start with ODL_ and describe the work order: the old
        // meter closes with its final reading at 32, the new one starts at 33 and has its initial
        // reading at 38.
        for (const char16_t *k : {u"MELVOTANA"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "AZIENDA;SERVIZIO;ACRONIMO;DESCRIZIONEFLUSSO;STATOSERVIZIO;STATOCONTATORE;PORTATA;CODICEUBI"
                         "CAZIONE;MATRICOLA;ANNOMISURATORE;UTENZA;RAGIONESOCIALE;LOCALITA;COMUNE;CODICEVIA;INDIRIZZO"
                         ";CIVICO;SUFFISSO;TELEFONO;DESCRIZIONEUBICAZIONE;NOTE;ODL_ANNO;ODL_NUMERO;ODL_DESTINATARIO;"
                         "ODL_TIPOINTERVENTO;ODL_CAUSA;ODL_DATAESECUZIONE;ODL_MISURATORE;ODL_SIGLAMIS;ODL_CODFABRICA"
                         "NTE;ODL_ANNOFABBRICANTE;ODL_LETTURAFINALE;ODL_NUOVOMISURATORE;ODL_NUOVA_SIGLAMIS;ODL_NUOVO"
                         "_CODFABRICANTE;ODL_NUOVO_ANNOFABBRICANTE;ODL_NUOVO_CIFRE_MISURATORE;ODL_LETTURAINIZIALE;NO"
                         "TETECNICO"));
        // 55 columns in two runs. At 27 the first three names, offer type, reading register and
        // contract number, start again, and the values of the reading follow from 30. The tour
        // code and the GPS pair are repeated as well: 24 to 26 in the first run, 46, 48 and 49 in
        // the second, where the corrected house number stands between them.
        for (const char16_t *k : {u"FRUM"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Tipologia Offerta;Registro letture;Numero Contratto;Ragione Sociale;Codice Comune;Descrizi"
                         "one Via;Numero Civico;Scala;Piano;Interno;Matricola Misuratore;Numero Cifre;Ubicazione Con"
                         "tatore;Data Ultima Lettura;Ultima Lettura;Consumo Presunto;Coda;Note;POD Accessibile;Bocca"
                         " Tarata;Lettura a Distanza;Modalità di Comunicazione;Riferimento Comunicazione;Codice Giro"
                         " Lettura;GPS Latitudine;GPS Longitudine;Tipologia Offerta;Registro letture;Numero Contratt"
                         "o;Valore Lettura;Data Lettura;Ora Lettura;Codice Anomalia 1;Codice Anomalia 2;Matricola Mi"
                         "suratore;Note Misuratore;Anno Fabbricazione;Portata;Accesso Misuratore;Ubicazione Contator"
                         "e;Data Notifica;Tentativo Fallito;Causa Mancata Lettura;Data Primo Passaggio;Ora Primo Pas"
                         "saggio;Codice Giro Lettura;Numero Civico corretto;GPS Latitudine;GPS Longitudine;Note Manc"
                         "ata Lettura;Foto;Autolettura;Consegna Cartolina;Commenti Letturista;Nome Operatore"));
        // 40 columns: 31 names from Id Attivita to Data Update, then nine on the work done. The
        // planning dates come as start and end pairs for two months, month and week (22 to 27),
        // but the daily plan is a single column, 28, followed by the start and end of the time
        // slot.
        for (const char16_t *k : {u"TOXU"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Id Attivita;Ordine di lavoro;Codice Prestazione;Centro di Lavoro;Indirizzo Esteso;Nome Cli"
                         "ente Finale;Telefono Cliente Finale;POD;Stato Fornitura;Tensione;Fase;Potenza;Interrompibi"
                         "lità;Tipo Contatore;Seriale Contatore Energia Attiva;Appuntamento;Tecnico Operativo;Data A"
                         "nnullamento;Annullamento;Esito;Data Esito;Inizio Pianificazione Bimestrale;Fine Pianificaz"
                         "ione Bimestrale;Inizio Pianificazione Mensile;Fine Pianificazione Mensile;Inizio Pianifica"
                         "zione Settimanale;Fine Pianificazione Settimanale;Pianificazione Giornaliera;Inizio Fascia"
                         " Oraria;Fine Fascia Oraria;Data Update;MATRICOLA_NUOVA;DATA_PIANIFICATA;FASCIA_ORARIA;DATA"
                         "_ESECUZIONE;ORA_ESECUZIONE;OPERATORE;SEGNALAZIONE;NOTE;RISPETTO ORARIO"));
        // 24 columns. After the 14 that start with Codice PDR come the new values and notes, and
        // the last three, Utente, Indirizzo and Civico, close the row. Civico (24) is thus
        // separate from Civico_Nuovo (17).
        for (const char16_t *k : {u"ACQUE_DUSMAROBA"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Codice PDR;Matricola misuratore;Matricola convertitore;Misuratore di cui al comma 14.2;Acc"
                         "essibilita;Fasce consumo;Data;Totalizzatore misuratore;Totalizzatore convertitore;Valore s"
                         "timato/effettivo;Esito tentativo raccolta;Diritto ad indennizzo;Causa di mancata raccolta;"
                         "Modalita alternativa di raccolta;Matricola_Nuova;Cifre_Nuove;Civico_Nuovo;Segnalazione;Fla"
                         "g_Consumo;Nota_Letturista;Ubicazione_nuova;Utente;Indirizzo;Civico"));
        // 16 columns. VALLET2 is one name although its last digit stands on the next source line.
        for (const char16_t *k : {u"CUVELSTO2000_SOSTITUZIONI"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "NOTE;PPER;POG;PUTE;LPD;LPO;DTFILAV;CTLAV;CMARESEGUITO;NMATESEGUITO;VALLET;CMAR;NMAT;VALLET"
                         "2;DTLET;CSER"));
        // The same 16 names in the same order as the text above, then CANTENNA, LATITUD and
        // LONGITUD, 19 in all. The two texts are written out separately, so a change to the common
        // part has to be made in both.
        for (const char16_t *k : {u"CUVELSTO2000_SOST_2023"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "NOTE;PPER;POG;PUTE;LPD;LPO;DTFILAV;CTLAV;CMARESEGUITO;NMATESEGUITO;VALLET;CMAR;NMAT;VALLET"
                         "2;DTLET;CSER;CANTENNA;LATITUD;LONGITUD"));
        // 44 columns. Up to 27 a name of several words is joined with underscores; from DATA
        // INSTALLAZIONE (28) on the words are separated by blanks. DIAMETRO_CONTATORE (14) and
        // DIAMETRO (30) are two columns, and the valve downstream (34 and 35) comes before the one
        // upstream (36 and 37).
        for (const char16_t *k : {u"FELSORBI"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "DES_COMUNE_PUF;COD_INTESTATARIO;COD_PUNTO_FORNITURA;DES_STRADA_PUF;DES_NUMERO_CIVICO_PUF;C"
                         "OD_STATO_CONTRATTO;COD_USO_CONTRATTO;DES_RAGIONE_SOCIALE;DES_MINIMO_CONTRATTUALE;MARCA;TIP"
                         "O;MATRICOLA_CONTATORE;UBICAZIONE;DIAMETRO_CONTATORE;INDICE_CONTATORE;SOSTITUITO;COMUNE_REC"
                         "APITO;VIA_RECAPITO;CIVICO_RECAPITO;CAP_RECAPITO;PROVINCIA_RECAPITO;EMAIL_RECAPITO;TELEFONO"
                         "_RECAPITO;CELLULARE_RECAPITO;EMAIL_INTESTATARIO;TELEFONO_INTESTATARIO;CELLULARE_INTESTATAR"
                         "IO;DATA INSTALLAZIONE;LETTURA CONTATORE SOSTITUITO;DIAMETRO;TIPO LUNGHEZZA;MATRICOLA CONTA"
                         "TORE NUOVO;MATRICOLA RADIO;TIPO VALVOLA A VALLE;DIAMETRO VALVOLA A VALLE;TIPO VALVOLA A MO"
                         "NTE;DIAMETRO VALVOLA A MONTE;LATITUDINE CONTATORE;LONGITUDINE CONTATORE;ACCURATEZZA COORD "
                         "CONTATORE;ESITO SOSTITUZIONE;CAUSA MANCATO INTERVENTO;NOTE CONTATORE;TECNICO"));
        // Both keys get the same 65 names and a closing semicolon. The suffixes keep similar
        // columns apart: CIVICO_FORN is 9 and CIVICO_STRUM 24, MATRICOLA_STRUM is 13 and
        // MATRICOLA_RIL 53. The date of the first previous reading has no number
        // (DATA_LETTURA_PREC, 43), unlike its reading and consumption, which end in _1.
        for (const char16_t *k : {u"PELGASTRA", u"PELGASTRA_2020"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "LOTTO_LETTURA;TIPO SERVIZIO;CODICE_PE;CODICE_FORN;NOMINATIVO_CLIENTE;CITTA_FORN;INDIRIZZO_"
                         "FORN;VIA_FORN;CIVICO_FORN;CAP_FORN;ANNO_STRUM;FABBRICANTE_STRUM;MATRICOLA_STRUM;SIGLA_STRU"
                         "M;NUM_SEQ_STRUM;NUMERO_CIFRE_INT;COLLOCAZIONE;ACCESSIBILITA;PORTATA_MINIMA;PORTATA_MASSIMA"
                         ";CITTA_STRUM;INDIRIZZO_STRUM;VIA_STRUM;CIVICO_STRUM;CAP_STRUM;SCALA_STRUM;PIANO_STRUM;INTE"
                         "RNO_STRUM;QUADRO_STRUM;FILA_STRUM;COLONNA_STRUM;LATITUDINE;LONGITUDINE;TIPO_PERCORSO;ZONA;"
                         "LIBRO;ISTRUZIONE;PROGRESSIVO;GIRO_LETTURA;DATA_SCADENZA;DATA_LETTURA;LETTURA;DATA_LETTURA_"
                         "PREC;LETTURA_PREC_1;CONSUMO_PREC_1;DATA_LETTURA_PREC_2;LETTURA_PREC_2;CONSUMO_PREC_2;CAUSA"
                         "LE_1;CAUSALE_2;ANNO_RIL;FABBRICANTE_RIL;MATRICOLA_RIL;SIGLA_STRU_RIL;NUMERO_CIFRE_RIL;COLL"
                         "OCAZIONE_RIL;OPERATORE;NOTE_FORNITURA;NOTE_LETTURISTA;TIPO_CANALE;CANALE;CA;CLASSIFICAZION"
                         "E;DATA_MEDIA_PREVISTA;FASCIA_ORARIA_PREV;"));
        // Seven columns. TUZMA_RETI_2023 shares this client's file-name rule but has no key in
        // this table.
        for (const char16_t *k : {u"TUZMA_RETI"})
            h.insert(QString::fromUtf16(k),
                     QStringLiteral(
                         "Matricola contatore nuovo;Tipologia di intervento;Menu intervento;Data;Ora;Esito;Note"));
        // TESK's replacements: the result file and, beside it, the short file for the client.
        const QString teskComune = QStringLiteral(
            "NUMERO INTERVENTO;ANNO INTERVENTO;DATA ESECUZIONE INTERVENTO;ORA ESECUZIONE INTERVENTO;TIPO ORDINE DI "
            "INTERVENTO;CODICE ESECUTORE;CAUSALE DI ESECUZIONE;CODICE UBICAZIONE;ACCESSIBILITA';INDIRIZZO UBICAZIONE "
            "CONTATORE;NUMERO CIVICO UBICAZIONE CONTATORE;SCALA UBICAZIONE CONTATORE;PIANO UBICAZIONE CONTATORE;"
            "INTERNO UBICAZIONE CONTATORE;QUADRO UBICAZIONE CONTATORE;FILA UBICAZIONE CONTATORE;COLONNA UBICAZIONE "
            "CONTATORE;LATITUDINE;LONGITUDINE;N SEQUENZA CONTATORE OLD;MATRICOLA CONTATORE OLD;SIGLA CONTATORE OLD;"
            "CODICE FABBRICANTE OLD;ANNO FABBRICAZIONE OLD;TIPO ELEMENTO OLD;LETTURA RILEVATA OLD;TIPO LETTURA OLD;"
            "CAUSALE LETTURA OLD;N SEQUENZA CONTATORE NEW;MATRICOLA CONTATORE NEW;SIGLA CONTATORE NEW;CODICE "
            "FABBRICANTE NEW;ANNO FABBRICAZIONE NEW;TIPO ELEMENTO NEW;NUMERO CIFRE CONTATORE NEW;NUMERO SIGILLO "
            "CONTATORE NEW;NUMERO SIGILLO SICUREZZA NEW;");
        // The four columns that follow the 37 common ones in both files. Each piece ends with a
        // semicolon, which is what lets the pieces be joined without adding a separator; a piece
        // without it would merge two names into one.
        const QString teskBreve =
            QStringLiteral("LETTURA RILEVATA NEW;NOTE ESECUTORE;NOTE TECNICO;DIAMETRO CONTATORE;");
        // 47 names in all: 37 common, 4 from teskBreve and 6 only in this file, from NOME
        // SOPRALLUOGO to LETTURISTA. The extra ones come last, so the first 41 columns stand at
        // the same positions in both files.
        h.insert(QStringLiteral("TESK_SOSTITUZIONI"),
                 teskComune + teskBreve +
                     QStringLiteral("NOME SOPRALLUOGO;ID ESTERNO;NUMERO NICCHIA ;ATTIVITA' ESEGUITA;NOTA TRUMELA;"
                                    "LETTURISTA;"));
        // The short file stops after 41 names. As it is built from the same two pieces, a change
        // to either one reaches both headers at once.
        h.insert(QStringLiteral("TESK_SOSTITUZIONI|per_TESK"), teskComune + teskBreve);
        return h;
    }();
    // The reference is to the static hash, not to a copy, so callers can hold on to it between
    // calls.
    return testi;
}

} // namespace esportazione
