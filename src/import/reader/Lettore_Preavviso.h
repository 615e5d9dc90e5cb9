#pragma once
// The notice channel (`modalita_preavviso`: 0 none, 1 SMS, 2 e-mail, 3 call) and the contact
// (`contatto_preavviso`) of an imported reading, worked out from the client's own fields by the
// client's rule, and the clean-up of phone numbers that the rest of the program shares.

#include <QHash>
#include <QString>

namespace importazione {

// The number without separators, lower-cased, "nd" removed, "0039" in front; empty when nothing
// but "0039" is left.
QString Pulizia_telefono_218(const QString &numero_tel_cell);

// The notice inputs of one record, captured from its fields.
struct IngressiPreavviso {
    QString modo;         // the client's mode text (Modalita_Preavviso_218)
    QString telefono;     // Telefono_218
    QString cellulare;    // Cellulare_218
    QString email;        // email_218
    QString contattoEnte; // Contatto_preavviso_ente: one contact, or "call|sms|e-mail"
    QString codiceUtente; // BOVINTA_ENERGIA only
    QString fornitura;    // BOVINTA_ENERGIA only
    void Azzera() { *this = IngressiPreavviso(); }
};

// Channel and contact by the rule of the client (upper-cased name) for the mode text; always
// channel 0 with an empty contact, or a channel 1 to 3 with a contact.
void IMPOSTA_MODALITA_PREAVVISO(int &modalita_preavviso, QString &contatto_preavviso, const QString &modo,
                                const QString &telefono, const QString &cellulare, const QString &email,
                                const QString &Ente_Contratto, const QString &Contatto_preavviso_ente);

// The customers' notice choices of client BOVINTA_ENERGIA, kept in a contacts database on the
// branch's server, read once per file and looked up by customer code.
class ContattiBovinta {
public:
    // The name of the contacts database (an installation setting).
    static QString NomeDatabase();
    // Channel and contact of the customer's newest entry, when that entry is valid (state 1); the
    // out values stay untouched otherwise. False when the contacts could not be read.
    bool Recupera(const QString &codiceUtente, int &modalita, QString &contatto);
    bool Errore() const { return errore_; }

private:
    struct Voce {
        QString modalita, recapito, stato;
        bool nullo = false;
    };
    bool carica();
    bool caricato_ = false;
    bool errore_ = false;
    bool segnalato_ = false;
    QHash<QString, Voce> voci_;
};

// The notice block of the reader for one file: the client's rule chosen once, then applied to the
// inputs of every record.
class BloccoPreavviso {
public:
    void Prepara(const QString &cliente, const QString &fornituraTipo);
    // Channel and contact of the record.
    void Calcola(const IngressiPreavviso &in, int &canale, QString &contatto);

private:
    QString cliente_;
    char regola_ = 0;     // 0: the client has no rule in the table
    bool sempre_ = false; // the rule runs also when the mode text is empty
    ContattiBovinta bovinta_;
};

} // namespace importazione
