#pragma once
// The folders of a contract under IN and OUT: one rule for every folder made from a client's or a
// supply's name (the start-up's, the import's, the export's, the photo sets', the job sheets'), so
// that two names that differ never meet in one folder unnoticed and no name climbs out of its parent.

#include <QString>

namespace Fuzioni {

// A contract's folder, or why it has none. The path is only reached through Percorso(), which a
// refused contract cannot give: a caller that forgot to look stops there with the refusal, instead
// of writing into another client's folder.
class [[nodiscard]] CartellaContratto {
public:
    static CartellaContratto Di(QString percorso);
    static CartellaContratto Rifiutata(QString perche);

    // True when the contract has a folder of its own.
    explicit operator bool() const { return rifiuto_.isEmpty(); }
    // Why it has none, as a run tells it; empty when it has one.
    const QString &Rifiuto() const { return rifiuto_; }
    // The folder, with its separator. For a refused contract it throws interruzioni::Guasto with
    // the refusal.
    const QString &Percorso() const;

private:
    QString percorso_, rifiuto_;
};

// The folder of a client's supply under `base` (IN or OUT), each name made safe by
// Fuzioni::NomeCartellaSicuro as the start-up makes them; refused where it would not be the
// contract's own. A name without a letter or a digit gives no folder level ("   " would put the
// client's files at the top of another client's folder). Another contract of the table whose names
// differ from these but whose folder a share of the offices takes for the same one ("ACQUE S/N" and
// "ACQUE S_N", "ACQUE" and "Acque.", an accent in either Unicode form) would mix its files with
// these: at the client's level alone too, where two clients would share one client folder.
CartellaContratto CartellaAppalto(const QString &base, const QString &ente, const QString &fornitura);

} // namespace Fuzioni
