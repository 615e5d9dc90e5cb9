#pragma once
// The reading of one client file: the frame (sources, lines, header lines, record types), the
// field loop and the end of each record and of the file. Internal to the reader.

#include "import/reader/Campi_Riga.h"
#include "import/reader/Lettore.h"
#include "import/reader/Lettore_NuoviPdr.h"
#include "import/reader/Lettore_Preavviso.h"
#include "import/reader/Lettore_RecordGrezzo.h"
#include "shared/Interruzioni.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_PulisciRiga.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace Fuzioni {
struct RecordAppalto;
}

namespace importazione {

// A Guasto ends the file with the reader's error message; an Arresto ends it silently (the reason
// has been told to the operator already).
using interruzioni::Arresto;
using interruzioni::Guasto;

// A field's value while the rules work on it; `attesa` is the supply-point code it waits for.
struct Valore {
    QString testo;
    int attesa = -1;
};

class LettoreFile;
using Regola = void (LettoreFile::*)(const struct CampoLettore &, Valore &);

// A layout entry that the reader processes, with the rules that apply to it for the file's client.
struct CampoLettore {
    int ordine = 0;  // its entry (order number)
    QString nome;    // tracciato_campo as stored: the rules compare it exactly
    QString colonna; // the staged column (trimmed name); empty for "extra"
    QString alias;
    int s = 0, l = 0; // start column or element number, length
    QString tipo, formato;
    bool numerico = false;
    bool extra = false;
    int posizione = -1; // its value among the row's layout values; -1 for "extra"
    bool gancioA = false, gancioB = false, gancioC = false;
    int inconsistente = 0;          // how an inconsistent value is replaced (the client's row of the table)
    bool codicePunto = false;       // pdr or pdp: inconsistent when blank
    bool numeroControllato = false; // a numeric column that must read as a number
    QVector<Regola> regole;         // the field rules, in their order
    QVector<Regola> chiusura;       // the closing rules before the quoting
};

// A record whose statement is ready but for supply-point codes still to be resolved.
struct RecordPronto {
    QVector<Valore> valori; // one per processed field, in layout order
    QString extra;
    qint32 sequenza = 0;
    int canale = 0;
    QString contatto;
};

class LettoreFile {
public:
    LettoreFile(const RichiestaLettura &r, StatoImportazione &stato, DestinazioneStaging &destinazione,
                const PreElaborazioni &pre, Fuzioni::Avanzamento *avanzamento);
    EsitoLettura Leggi();

private:
    friend struct RegoleCampiTabella;
    // ---- frame (Lettore.cpp)
    void avvio();
    bool interruttorePreavviso() const;
    void fileLaterali();
    void preElaborazioni();
    void apriSorgente();
    void preparaTesta();
    void cicloRecord();
    bool prossimaRiga(QString &riga);
    void rigaDiTesto(QString &riga);
    bool raggruppa(QString &riga);
    bool intestazione(const QString &riga);
    const QStringList &elementi();
    void avanza(int fatto, int totale);
    void chiudiSorgente();
    // ---- fields (Lettore_Campi.cpp)
    void preparaCampi();
    void preparaRegole(CampoLettore &c);
    QString taglia(const CampoLettore &c);
    QString recordCorto(const CampoLettore &c) const;
    void campo(const CampoLettore &c, RecordPronto &rec);
    QString numeroPerColonna(const CampoLettore &c, const QString &valore);
    void segnalaInconsistente(const CampoLettore &c);
    void annotaCambio(const CampoLettore &c, const QString &prima, const QString &dopo);
    QString elemento(int n);
    // field rules
    void rPdrNuovo(const CampoLettore &c, Valore &v);
    void rPdrScarvelo(const CampoLettore &c, Valore &v);
    void rBovinta(const CampoLettore &c, Valore &v);
    void rNumero(const CampoLettore &c, Valore &v);
    void rNumeroVirgola(const CampoLettore &c, Valore &v);
    void rCodiceUtente(const CampoLettore &c, Valore &v);
    void rPdrPirvu(const CampoLettore &c, Valore &v);
    void rZeroSeNonNumero(const CampoLettore &c, Valore &v);
    void rInconsistente(const CampoLettore &c, Valore &v);
    void sostituisciInconsistente(const CampoLettore &c, Valore &v);
    void rAccNd(const CampoLettore &c, Valore &v);
    // closing rules
    void rNumeroSenzaSeparatori(const CampoLettore &c, Valore &v);
    void rTrattini(const CampoLettore &c, Valore &v);
    void rUbicazione(const CampoLettore &c, Valore &v);
    void rTrascodifica(const CampoLettore &c, Valore &v);
    void rCatalogoJov(const CampoLettore &c, Valore &v);
    void rLocalitaNumero(const CampoLettore &c, Valore &v);
    void rLocalitaNumeroTrim(const CampoLettore &c, Valore &v);
    void rTrascodificaCodice(const CampoLettore &c, Valore &v);
    void rFabbricante5(const CampoLettore &c, Valore &v);
    void rFulmak(const CampoLettore &c, Valore &v);
    void rLimbrasotoMatricola(const CampoLettore &c, Valore &v);
    void rLimbrasotoUtente(const CampoLettore &c, Valore &v);
    void rLimbrasotoPdr(const CampoLettore &c, Valore &v);
    // ---- end of a record and of the file (Lettore_Record.cpp)
    void fineRecord(RecordPronto &rec);
    // The row's values, in the order of the head's columns (kept until the next record).
    const CampiRiga &campiRiga(const RecordPronto &rec);
    void scriviPronti();
    void quattroRighe(const RecordPronto &rec);
    void fineFile();
    void istruzioniDrol();
    void copiaArchivio();
    void aggiornaCaricoFile();
    void caricaChiaveUnivoca();
    // ---- the imported-file row (Lettore_CaricoFile.cpp)
    void inserisciCaricoFile();
    void controlliLocalita();
    QString scegliComune();
    void salvaLocalita(const QString &localita);
    void eliminaCaricoFile();

    // the call
    const RichiestaLettura &req_;
    StatoImportazione &stato_;
    DestinazioneStaging &dest_;
    const PreElaborazioni &pre_;
    Fuzioni::Avanzamento *avanzamento_;
    Fuzioni::AvanzamentoCadenzato cadenza_;
    EsitoLettura esito_;
    int fase_ = 0;

    // the contract and the installation
    Fuzioni::RecordAppalto *appalto_ = nullptr;
    QString cliente_; // upper-cased client name
    QString azienda_;
    bool preavviso_ = false;
    bool modalitaInLayout_ = false, contattoInLayout_ = false;
    bool perElemento_ = false;
    QString separatore_;
    Fuzioni::PuliziaRiga pulizia_ = nullptr;

    // the file
    QString percorsoFile_;
    QString nomeFile_; // for the imported-file row
    QString intestazione_;
    QString schema_, codice5_; // TELBU
    LettoreRigheAnsi testo_;
    qint64 righeDiTesto_ = 0; // the lines of a text file read so far, those of grouped records included
    LettoreRecordFissi fissi_;
    qint64 numeroRecordFissi_ = 0;
    QStringList assemblate_;
    int colonneXls_ = 0;
    std::array<QString, 4> ultimeDiTipo_; // locality, address, meter, note lines
    QString riga_;
    QStringList elementi_;
    bool divisi_ = false;

    // the statements
    QVector<CampoLettore> campi_;
    int colonneLayout_ = 0;
    QString testa_;
    QString lavorazioneDb_, progressivoDb_, fileDb_, appaltoDb_; // the fixed values of every row
    CampiRiga campiRiga_;
    QVector<int> chiaveUnivoca_; // indexes into campi_ of the key fields (-1: no such field)
    bool componiChiave_ = false;
    bool quattroRighe_ = false;
    QVector<RecordPronto> pronti_;

    // per record
    RecordGrezzo grezzo_;
    RegoleGrezzo regoleGrezzo_;
    BloccoPreavviso bloccoPreavviso_;
    NuoviPdr nuoviPdr_;

    // the staging table
    QSet<QString> colonneStaging_;
    bool campiStagingPreavviso_ = false;
    int regolaPdr_ = 0; // the client's row of the first supply-point rules (0: none)

    // per file, of the value rules
    bool inconsistenzaSegnalata_ = false;
    bool vuotoNumericoSegnalato_ = false;
    QString ultimaDescrizioneFabbricante_;
    bool caricoFileInserito_ = false;
};

} // namespace importazione
