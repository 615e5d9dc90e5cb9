#pragma once
// The client rules' tests: a layout written as a list of fields, a reading as "column=value"
// pairs, the rule's context over them (both dispatchers run, as in the export), and the in-memory
// catalogues the rules look up (note codes, meter places, meter readers).

#include "export/Smistamento.h"
#include "export/rules/Regola.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Caricamenti.h"
#include "startup/main_prg_Globali.h"

#include <gtest/gtest.h>
#include <memory>

namespace zt {

// "a=1|b=x y" as pairs; a value keeps its blanks, "\s" is a blank and "\p" a "|".
inline QList<std::pair<QString, QString>> Coppie(const QString &testo)
{
    QList<std::pair<QString, QString>> out;
    if (testo.isEmpty())
        return out;
    for (const QString &c : testo.split(QLatin1Char('|'))) {
        const qsizetype uguale = c.indexOf(QLatin1Char('='));
        out.append({c.left(uguale), c.mid(uguale + 1)
                                        .replace(QStringLiteral("\\s"), QStringLiteral(" "))
                                        .replace(QStringLiteral("\\p"), QStringLiteral("|"))});
    }
    return out;
}

// Fixed-width layout: the fields one after the other from column 1, each "name:width".
inline esportazione::Tracciato TracciatoFisso(const QStringList &campi)
{
    esportazione::Tracciato t;
    int colonna = 1;
    for (int i = 0; i < campi.size(); ++i) {
        auto &e = t[size_t(i + 1)];
        e.tracciato_campo = campi[i].section(QLatin1Char(':'), 0, 0);
        e.tracciato_len_out = qint16(campi[i].section(QLatin1Char(':'), 1).toInt());
        e.tracciato_colonna = qint16(colonna);
        e.tracciato_inout = QStringLiteral("OUT");
        e.tracciato_ordine = qint16(i + 1);
        colonna += e.tracciato_len_out;
    }
    return t;
}

// Delimited layout: field i at position i + 1.
inline esportazione::Tracciato TracciatoDelimitato(const QStringList &campi)
{
    esportazione::Tracciato t;
    for (int i = 0; i < campi.size(); ++i) {
        auto &e = t[size_t(i + 1)];
        e.tracciato_campo = campi[i];
        e.tracciato_colonna = qint16(i + 1);
        e.tracciato_inout = QStringLiteral("OUT");
        e.tracciato_ordine = qint16(i + 1);
    }
    return t;
}

// A fixed-width record with the given field values (the others blank).
inline QString RecordFissoDa(const esportazione::Tracciato &t, const QString &valori)
{
    int lunghezza = 0;
    for (const auto &e : t)
        if (!e.tracciato_campo.isEmpty())
            lunghezza = qMax(lunghezza, e.tracciato_colonna - 1 + e.tracciato_len_out);
    QString r(lunghezza, QLatin1Char(' '));
    for (const auto &[nome, valore] : Coppie(valori))
        esportazione::InserisciNuovoValoreInStringaOut(t, nome, valore, r);
    return r;
}

// The note codes of the catalogue in memory: "code=description" pairs.
inline void Segnalazioni(const QString &coppie)
{
    Fuzioni::TabellaSegnalazioni = {};
    int n = 0;
    for (const auto &[codice, descrizione] : Coppie(coppie)) {
        Fuzioni::TabellaSegnalazioni[size_t(++n)].codice = codice;
        Fuzioni::TabellaSegnalazioni[size_t(n)].Descrizione = descrizione;
    }
    Fuzioni::TabellaSegnalazioni[0].codice = QString::number(n);
}

// A recordset of one row from "column=value" pairs; a later pair of a column wins.
inline void RigaDa(const QString &colonne, MySql::Recordset &rs)
{
    QStringList nomi;
    QVector<QVariant> valori;
    for (const auto &[nome, valore] : Coppie(colonne)) {
        const qsizetype i = nomi.indexOf(nome);
        if (i >= 0) {
            valori[i] = valore;
            continue;
        }
        nomi << nome;
        valori << valore;
    }
    rs.Riempi(nomi, {valori});
}

// One rule's run: the contract `appaltoId` of the client, the record and the reading.
struct ProvaRegola {
    QString record;
    esportazione::RecordLettura lettura;
    MySql::Recordset rs;
    esportazione::Tracciato t;
    std::unique_ptr<esportazione::ContestoRegola> ctx;

    ProvaRegola(const QString &cliente, const esportazione::Tracciato &tracciato, const QString &r,
                const QString &colonne, int appaltoId = 3, const QString &separatore = QStringLiteral(";"))
        : record(r), t(tracciato)
    {
        Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appaltoId)];
        a.ente_nome = cliente;
        a.ente_id = 9;
        a.appalto_id = qint16(appaltoId);
        a.appalto_separatore_out = separatore;
        RigaDa(colonne, rs);
        lettura.Leggi(rs);
        ctx = std::make_unique<esportazione::ContestoRegola>(esportazione::ContestoRegola{
            record, a, appaltoId, QStringLiteral("7"), QStringLiteral("F.TXT"), 5, lettura, t, {}, {}, false});
    }
    ProvaRegola &esegui()
    {
        esportazione::OPERAZIONI_FINALI_RIGA_OUT(*ctx);
        esportazione::OPERAZIONI_FINALI_RIGA_OUT_2(*ctx);
        return *this;
    }
    QString campo(const QString &nome) const { return esportazione::EstraiNuovoValoreInStringaOut(t, nome, record); }
};

// A table case of a fixed-width rule: the client, the reading, the fields of the record before
// and the fields expected to change (every other field must keep its value), and the reading's
// values expected afterwards.
struct CasoFisso {
    const char *cliente, *lettura, *prima, *cambiati, *dopo = "";
};

inline void VerificaFisso(const esportazione::Tracciato &t, const CasoFisso &c)
{
    SCOPED_TRACE(std::string(c.cliente) + " / " + c.lettura);
    ProvaRegola p(QString::fromUtf8(c.cliente), t, RecordFissoDa(t, QString::fromUtf8(c.prima)),
                  QString::fromUtf8(c.lettura));
    const QString prima = p.record;
    p.esegui();
    QHash<QString, QString> attesi;
    for (const auto &[nome, valore] : Coppie(QString::fromUtf8(c.cambiati)))
        attesi.insert(nome.toLower(), valore);
    for (const auto &e : t) {
        if (e.tracciato_campo.isEmpty())
            continue;
        const QString nome = e.tracciato_campo;
        const QString atteso =
            attesi.contains(nome.toLower())
                ? attesi.value(nome.toLower()).leftJustified(e.tracciato_len_out, QLatin1Char(' '), true)
                : esportazione::EstraiNuovoValoreInStringaOut(t, nome, prima);
        EXPECT_EQ(p.campo(nome).toStdString(), atteso.toStdString()) << "campo " << nome.toStdString();
    }
    for (const auto &[nome, valore] : Coppie(QString::fromUtf8(c.dopo)))
        EXPECT_EQ(p.lettura[nome].toStdString(), valore.toStdString()) << "lettura." << nome.toStdString();
}

// A table case of a delimited rule: the record before and after, whole.
struct CasoDelimitato {
    const char *cliente, *lettura, *prima, *atteso, *dopo = "";
};

inline void VerificaDelimitato(const esportazione::Tracciato &t, const CasoDelimitato &c, int appaltoId = 3,
                               const QString &separatore = QStringLiteral(";"))
{
    SCOPED_TRACE(std::string(c.cliente) + " / " + c.lettura);
    ProvaRegola p(QString::fromUtf8(c.cliente), t, QString::fromUtf8(c.prima), QString::fromUtf8(c.lettura), appaltoId,
                  separatore);
    p.esegui();
    EXPECT_EQ(p.record.toStdString(), std::string(c.atteso));
    for (const auto &[nome, valore] : Coppie(QString::fromUtf8(c.dopo)))
        EXPECT_EQ(p.lettura[nome].toStdString(), valore.toStdString()) << "lettura." << nome.toStdString();
}

} // namespace zt
