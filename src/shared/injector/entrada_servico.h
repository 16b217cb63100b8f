#pragma once

// One entry of the service registry: empty until its first read, then the
// object its recipe made, kept for the life of the registry. Every read after
// the first returns that same object.

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace vallora {

template <typename T> class EntradaServico {
public:
    using Receita = std::function<std::shared_ptr<T>()>;
    // Told the entry's name once its object exists.
    using AoCriar = std::function<void(const QString&)>;

    EntradaServico(QString nome, AoCriar aoCriar, Receita receita = {})
        : _nome(std::move(nome))
        , _aoCriar(std::move(aoCriar))
        , _receita(std::move(receita)) {}
    EntradaServico(const EntradaServico&) = delete;
    EntradaServico& operator=(const EntradaServico&) = delete;

    const QString& nome() const { return _nome; }
    bool criada() const { return _valor != nullptr; }
    bool temReceita() const { return static_cast<bool>(_receita); }

    // The recipe of an entry whose object comes from a higher layer; only
    // before the first read.
    void definirReceita(Receita receita) {
        if (_valor)
            throw std::logic_error("service entry '" + _nome.toStdString() +
                                   "' was already created");
        _receita = std::move(receita);
    }

    // The object, made by the recipe on the first read. A recipe that fails
    // leaves the entry empty, and the next read runs it again. A recipe that
    // reads its own entry is a wiring fault.
    T& ler() {
        if (_valor)
            return *_valor;
        if (!_receita)
            throw std::logic_error("service entry '" + _nome.toStdString() + "' has no recipe");
        if (_criando)
            throw std::logic_error("service entry '" + _nome.toStdString() +
                                   "' read by its own recipe");
        _criando = true;
        std::shared_ptr<T> novo;
        try {
            novo = _receita();
        } catch (...) {
            _criando = false;
            throw;
        }
        _criando = false;
        if (!novo)
            throw std::logic_error("the recipe of service entry '" + _nome.toStdString() +
                                   "' made nothing");
        _valor = std::move(novo);
        if (_aoCriar)
            _aoCriar(_nome);
        return *_valor;
    }

private:
    QString _nome;
    AoCriar _aoCriar;
    Receita _receita;
    std::shared_ptr<T> _valor;
    bool _criando = false;
};

} // namespace vallora
