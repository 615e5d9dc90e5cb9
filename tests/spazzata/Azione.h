#pragma once
// One action of a window `W`, done on a window opened afresh for each run of the sweep: what the
// start holds, how the window is opened (its reads there are not counted), what the operator does,
// what the clean run stored and what the window shows as stored.

#include "support/Spazzata.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zt::spazzata {

template <class W> class Azione : public Corsa {
public:
    struct Definizione {
        QString nome;
        std::function<void(Ambiente &)> prepara;
        std::function<std::unique_ptr<W>()> apri; // after the program's state, with its connections open
        std::function<void(W &, Ambiente &)> fai;
        std::function<void(Ambiente &)> pulito; // what the clean run stored
        std::function<QStringList(W &)> vista;  // what the window shows as stored
    };
    // `prefisso` starts the run's name; `programma` sets the program's state before each opening.
    Azione(QString prefisso, std::function<void()> programma, Definizione d)
        : prefisso_(std::move(prefisso)), programma_(std::move(programma)), d_(std::move(d))
    {}
    ~Azione() override { w_.reset(); }

    QString nome() const override { return prefisso_ + d_.nome; }
    void prepara(Ambiente &a) override { d_.prepara(a); }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        programma_();
        w_ = d_.apri();
    }
    void esegui(Ambiente &a) override
    {
        a.porta.clear();
        d_.fai(*w_, a);
    }
    QStringList finestra() override { return w_ && d_.vista ? d_.vista(*w_) : QStringList(); }
    void controllaPulito(Ambiente &a) override
    {
        if (d_.pulito)
            d_.pulito(a);
    }

private:
    QString prefisso_;
    std::function<void()> programma_;
    Definizione d_;
    std::unique_ptr<W> w_;
};

} // namespace zt::spazzata
