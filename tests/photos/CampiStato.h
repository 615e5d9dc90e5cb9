/*
 * Maps text names to accessors that return a reference into a run state, so a test can write a
 * field knowing only its name. The table is built on the first call and shared afterwards; the
 * setter looks up each pair in it and writes through the reference it gets.
 */
#pragma once
// The run state's text fields by name, for tests that describe a reading as name=value lines.

#include "photos/photoset/FotoEnte_Stato.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace zt {

using CampoStato = std::function<QString &(foto::StatoInsieme &)>;

inline const QMap<QString, CampoStato> &CampiStato()
{
    static const QMap<QString, CampoStato> campi = [] {
        QMap<QString, CampoStato> m;
        const auto membro = [&m](const char *nome, QString foto::StatoInsieme::*p) {
            // The return type is spelled out because a deduced one would be a copy of the string,
            // not the field itself.
            m.insert(nome, [p](foto::StatoInsieme &s) -> QString & { return s.*p; });
        };
        using S = foto::StatoInsieme;
        membro("Progressivo", &S::Progressivo);
        membro("sequenza", &S::sequenza);
        membro("segn1", &S::segn1);
        membro("pdr", &S::pdr);
        membro("portata", &S::portata);
        membro("portata_nuova", &S::portata_nuova);
        membro("codice_utente", &S::codice_utente);
        membro("extra", &S::extra);
        membro("matricola", &S::matricola);
        membro("matricola_nuova", &S::matricola_nuova);
        membro("fornitura", &S::fornitura);
        membro("periodicita", &S::periodicita);
        membro("accessibilita", &S::accessibilita);
        membro("text_down", &S::text_down);
        membro("text_up", &S::text_up);
        membro("data_lettura", &S::data_lettura);
        membro("ora_lettura", &S::ora_lettura);
        membro("marca", &S::marca);
        membro("CodiceMarca", &S::CodiceMarca);
        membro("Lettura_Eseguita", &S::Lettura_Eseguita);
        membro("data_primo_passaggio", &S::data_primo_passaggio);
        membro("ora_primo_passaggio", &S::ora_primo_passaggio);
        membro("matricola_contatore_padre", &S::matricola_contatore_padre);
        membro("nome_file", &S::nome_file);
        // Names count from 1 and the arrays from 0: flag1 is flag_foto[0], nome6 is
        // Nome_Finale_Foto[5]. Each lambda copies k, since it outlives the loop.
        for (int k = 0; k < 6; ++k) {
            m.insert("flag" + QString::number(k + 1),
                     [k](foto::StatoInsieme &s) -> QString & { return s.flag_foto[size_t(k)]; });
            m.insert("nome" + QString::number(k + 1),
                     [k](foto::StatoInsieme &s) -> QString & { return s.Nome_Finale_Foto[size_t(k)]; });
        }
        // The suffix _1 selects the second array: nome3_1 is Nome_Finale_Foto_1[2], while nome3 is
        // Nome_Finale_Foto[2].
        for (int k = 0; k < 3; ++k)
            m.insert("nome" + QString::number(k + 1) + "_1",
                     [k](foto::StatoInsieme &s) -> QString & { return s.Nome_Finale_Foto_1[size_t(k)]; });
        return m;
    }();
    return campi;
}

// Sets the fields of "name=value" pairs; false names a field that does not exist.
inline QString ImpostaCampi(foto::StatoInsieme &s, const QMap<QString, QString> &valori)
{
    for (auto i = valori.cbegin(); i != valori.cend(); ++i) {
        // Set from a comparison rather than as text, so it has no accessor in the table; a value
        // other than "1" gives false.
        if (i.key() == "PTZ_Gurlop") {
            s.PTZ_Gurlop = i.value() == "1";
            continue;
        }
        // Checked before the call, because looking up a missing name yields an empty function,
        // which throws when called. Pairs are taken in key order, so those before the unknown name
        // stay set.
        if (!CampiStato().contains(i.key()))
            return i.key();
        CampiStato()[i.key()](s) = i.value();
    }
    // An empty string means that every pair was applied.
    return {};
}

} // namespace zt
