#pragma once
// A file a step writes over while the step may still be undone: the earlier file waits beside it
// under another name (a rename needs no space, so a full disk cannot lose it), goes back by a rename
// when the step is undone, and is removed only once the step stands.

#include <QString>

namespace Fuzioni {

class FileDaParte {
public:
    explicit FileDaParte(QString percorso);
    const QString &Percorso() const { return percorso_; }
    // Where the earlier file waits: the path followed by ".precedente". Only a step not known to stand
    // leaves one there.
    QString Tenuto() const;
    // A copy kept by a step that did not stand (a program killed before its commit, a transaction
    // begun again) goes back to its place. False, `errore` saying why, when it cannot.
    bool Recupera(QString &errore);
    // Before the step writes the path: Recupera, then the file at the path aside, unless it is the
    // step's own. False when one of them failed, or when what is at the path is no file (a folder);
    // the path is then as it was.
    bool MettiDaParte(QString &errore);
    // The step's own file is at the path.
    void Scritto() { scritto_ = true; }
    // The step undone: the earlier file back in its place, or the step's own file removed when there
    // was none. False when the path could not be made as it was.
    bool Rimetti(QString &errore);
    // The step stands: the earlier file kept aside goes.
    bool Conferma(QString &errore);

private:
    QString percorso_;
    bool scritto_ = false;
};

} // namespace Fuzioni
