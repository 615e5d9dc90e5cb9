#pragma once
// A claim that one workstation at a time holds on a thing (a file being shipped, a window's table)
// on every server of the database. A named lock (GET_LOCK) holds on one node of a cluster only, so
// the claim is a row of the database's `prese_condivise` table (made on first use), written in a
// transaction of its own that every node certifies: who holds it, on which node, until when. A
// thread of the claim renews that lease on a connection of its own while the claim is held, and
// deletes the row when it is let go. The holder keeps the named lock on its node too: a claimant on
// the same node that gets the lock knows that the row's holder there is gone (its connection went
// with it) and takes the claim at once, as on one server; a holder on another node that stopped
// renewing loses the claim once its lease has run out.

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace MySql {

// Seconds a claim outlives its holder's last renewal; the holder renews it every third of them.
inline std::atomic<int> DurataPresa{60};
// Called on a claim's own thread before each commit of its row: tests write the row from another
// node there, as a workstation taking the same claim at the same moment would.
inline std::function<void(const QString &nome)> PrimaDelCommitPresa;
// The table of the claims.
inline const QString TabellaPrese = QStringLiteral("prese_condivise");

// What a claimant does with the row it found, when it holds the named lock on its node.
enum class Decisione { Prendi, Altrui };
struct RigaPresa {
    bool esiste = false;
    QString proprietario, nodo;
    bool viva = false;        // its lease has not run out
    bool lasciataQui = false; // a claim of this program let go whose row no node would delete
};
Decisione DecidiPresa(const RigaPresa &riga, const QString &proprietario, const QString &nodo);

class PresaCondivisa {
public:
    PresaCondivisa();
    ~PresaCondivisa();
    PresaCondivisa(const PresaCondivisa &) = delete;
    PresaCondivisa &operator=(const PresaCondivisa &) = delete;

    enum class Esito { Presa, Altrui, Guasto };
    // Takes the claim `nome` in the target's database, without waiting. Altrui: another workstation
    // holds it (`errore` names its host when it is known); Guasto: the claim could not be asked
    // (`errore` says why).
    Esito Prendi(int target, const QString &nome, QString &errore);
    // The row deleted, the named lock released; nothing when not held.
    void Lascia();
    bool Tenuta() const { return bool(filo_); }
    // Held, but another workstation took it over since (this one could not renew it within its
    // lease): what it covers must not be published.
    bool Persa() const;
    QString Nome() const { return nome_; }
    // Inside the caller's open transaction on the target: writes the claim's row as still this
    // one's, so that the transaction cannot commit past another workstation's taking it over (the
    // two writes meet on every node). Persa: the row is no longer this claim's.
    enum class Conferma { Tenuta, Persa, Errore };
    Conferma ConfermaNellaTransazione(int target) const;

private:
    struct Filo;
    std::unique_ptr<Filo> filo_;
    QString nome_;
};

// A claim this workstation holds until it lets it go by its name (a window's, while it is open):
// true when taken, or already held here. A claim that could not be asked is written to the log.
bool TieniPresa(int target, const QString &nome);
void LasciaPresa(const QString &nome);
// Inside the caller's open transaction on the target: ConfermaNellaTransazione of the claim `nome` this
// workstation holds by its name; Tenuta when it holds none (a caller that took no claim).
PresaCondivisa::Conferma ConfermaPresaTenuta(int target, const QString &nome);

} // namespace MySql
