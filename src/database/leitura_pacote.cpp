#include "database/leitura_pacote.h"

#include <set>
#include <vector>

namespace vallora {

namespace {

using Situacao = LeituraPacote::Situacao;

// A small tree built from the parser's events as its own DOM parser builds
// it: a member goes to `objeto[chave]` (a repeated key keeps its first place
// and takes the last value), an element to the end of its list.
class Arvore {
public:
    bool aberta() const { return !_pilha.empty(); }
    void chave(std::string k) { _chave = std::move(k); }
    void valor(Json v) {
        Json& topo = *_pilha.back();
        if (topo.is_array())
            topo.push_back(std::move(v));
        else
            topo[_chave] = std::move(v);
    }
    void abrir(Json vazio) {
        if (_pilha.empty()) {
            _raiz = std::move(vazio);
            _pilha.push_back(&_raiz);
            return;
        }
        Json& topo = *_pilha.back();
        if (topo.is_array()) {
            topo.push_back(std::move(vazio));
            _pilha.push_back(&topo.back());
        } else {
            Json& lugar = topo[_chave];
            lugar = std::move(vazio);
            _pilha.push_back(&lugar);
        }
    }
    // True when the tree's root closed: take it with `tomar`.
    bool fechar() {
        _pilha.pop_back();
        return _pilha.empty();
    }
    Json tomar() { return std::move(_raiz); }

private:
    Json _raiz;
    std::vector<Json*> _pilha;
    std::string _chave;
};

int indiceDaLista(const std::string& chave) {
    for (size_t i = 0; i < std::size(listasPacote); ++i)
        if (chaveDe(listasPacote[i]) == chave)
            return int(i);
    return -1;
}

template <typename R> void emitir(const Json& objeto, ReceptorRegistros& destino) {
    destino.registro(R::fromJson(objeto));
}

// One element of a list, read as `DadosBackup::fromJson` reads it (users
// and spots of older packages take their defaults). Throws `ErroLeitura`.
void registro(ListaPacote lista, const Json& elemento, ReceptorRegistros& destino) {
    if (!elemento.is_object())
        throw ErroLeitura(
            QStringLiteral("Pacote de dados: item de \"%1\" não é um objeto")
                .arg(QString::fromLatin1(chaveDe(lista).data(), qsizetype(chaveDe(lista).size()))));
    const auto comPadroes = [&](Json padroes) {
        for (const auto& [k, v] : elemento.items())
            padroes[k] = v;
        return padroes;
    };
    switch (lista) {
    case ListaPacote::estacionamentos:
        return emitir<Estacionamento>(elemento, destino);
    case ListaPacote::usuarios:
        return emitir<Usuario>(comPadroes(Json{{"ativo", true}}), destino);
    case ListaPacote::vagas:
        return emitir<Vaga>(comPadroes(Json{{"categoria", "comum"}, {"avulsa", false}}), destino);
    case ListaPacote::veiculos:
        return emitir<Veiculo>(elemento, destino);
    case ListaPacote::tabelasPreco:
        return emitir<TabelaPreco>(elemento, destino);
    case ListaPacote::faixasPreco:
        return emitir<FaixaPreco>(elemento, destino);
    case ListaPacote::movimentacoes:
        return emitir<Movimentacao>(elemento, destino);
    case ListaPacote::eventosAuditoria:
        return emitir<EventoAuditoria>(elemento, destino);
    case ListaPacote::mensalistas:
        return emitir<Mensalista>(elemento, destino);
    case ListaPacote::pagamentosMensalidade:
        return emitir<PagamentoMensalidade>(elemento, destino);
    case ListaPacote::turnos:
        return emitir<Turno>(elemento, destino);
    case ListaPacote::contagens:
        return emitir<Contagem>(elemento, destino);
    case ListaPacote::reservas:
        return emitir<ReservaVaga>(elemento, destino);
    }
}

// A destination that only checks the records (the reading throws for the
// bad ones) and keeps none.
class SemDestino : public DestinoPacote {
public:
    void inicio(const QString&) override {}
    void abrir(ListaPacote) override {}
    void fechar(ListaPacote) override {}
    void fim() override {}
    void registro(const Estacionamento&) override {}
    void registro(const Usuario&) override {}
    void registro(const Vaga&) override {}
    void registro(const Veiculo&) override {}
    void registro(const TabelaPreco&) override {}
    void registro(const FaixaPreco&) override {}
    void registro(const Movimentacao&) override {}
    void registro(const EventoAuditoria&) override {}
    void registro(const Mensalista&) override {}
    void registro(const PagamentoMensalidade&) override {}
    void registro(const Turno&) override {}
    void registro(const Contagem&) override {}
    void registro(const ReservaVaga&) override {}
};

class Sax {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    Sax(SaidaBytes* canonico, DestinoPacote& destino, ListasPacote listas)
        : _destino(destino)
        , _listas(canonico ? ListasPacote().set() : listas) {
        if (canonico)
            _texto.emplace(*canonico);
    }

    bool null() { return valor(Json(nullptr)); }
    bool boolean(bool v) { return valor(Json(v)); }
    bool number_integer(number_integer_t v) { return valor(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return valor(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return valor(Json(v)); }
    bool string(string_t& v) { return valor(Json(std::move(v))); }
    bool binary(binary_t&) { return invalido(); }

    bool start_object(std::size_t) { return abrir(Json::object()); }
    bool start_array(std::size_t) { return abrir(Json::array()); }
    bool end_object() { return fechar(); }
    bool end_array() { return fechar(); }

    bool key(string_t& k) {
        if (_arvore.aberta()) {
            _arvore.chave(std::move(k));
            return true;
        }
        if (_descartados > 0)
            return true;
        if (_nivel == Nivel::raiz) {
            _membro = k == "hash" ? Membro::hash : k == "dados" ? Membro::dados : Membro::outro;
            if (_membro != Membro::outro && !_chavesRaiz.insert(k).second)
                return precisaArvore();
            return true;
        }
        if (_nivel == Nivel::dados) {
            if (!_chavesDados.insert(k).second)
                return precisaArvore();
            escrever(_primeiroMembro ? std::string_view() : std::string_view(","));
            _primeiroMembro = false;
            escrever(Json(k).dump());
            escrever(":");
            _lista = indiceDaLista(k);
            _ehId = k == "estacionamentoId";
            if (_ehId && _proxima > 0)
                return precisaArvore(); // the lot after a list
            if (_lista >= 0) {
                // The lists come in the package's order, after the lot.
                if (!_idVisto || _lista < _proxima)
                    return precisaArvore();
                for (; _proxima < _lista; ++_proxima) {
                    _destino.abrir(listasPacote[size_t(_proxima)]);
                    _destino.fechar(listasPacote[size_t(_proxima)]);
                }
                _destino.abrir(listasPacote[size_t(_lista)]);
                _proxima = _lista + 1;
            }
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return invalido();
    }

    void descarregar() {
        if (_texto)
            _texto->descarregar();
    }

    LeituraPacote resultado() const {
        LeituraPacote r;
        r.hash = _hash;
        r.estacionamentoId = _id;
        if (_situacao != Situacao::valido)
            r.situacao = _situacao;
        else if (!_raizObjeto || !_hashOk || !_dadosLidos)
            r.situacao = Situacao::invalido;
        else
            r.situacao = Situacao::valido;
        return r;
    }

private:
    // Where the parser is, outside the small trees and the parts discarded.
    enum class Nivel { fora, raiz, dados, lista, fim };
    enum class Membro { nenhum, hash, dados, outro };

    void escrever(std::string_view s) {
        if (_texto)
            _texto->bruto(s);
    }
    bool invalido() {
        _situacao = Situacao::invalido;
        return false;
    }
    bool precisaArvore() {
        _situacao = Situacao::precisaArvore;
        return false;
    }

    bool abrir(Json vazio) {
        if (_arvore.aberta() || _descartados > 0) {
            if (_descartados > 0)
                ++_descartados;
            else
                _arvore.abrir(std::move(vazio));
            return true;
        }
        const bool objeto = vazio.is_object();
        switch (_nivel) {
        case Nivel::fora:
            if (!objeto) {
                _descartados = 1; // not a package: read to the end, invalid
                return true;
            }
            _raizObjeto = true;
            _nivel = Nivel::raiz;
            return true;
        case Nivel::raiz:
            if (_membro == Membro::dados && objeto) {
                _nivel = Nivel::dados;
                escrever("{");
                return true;
            }
            if (_membro == Membro::dados)
                return invalido(); // "dados" is not an object
            _descartados = 1;
            return true;
        case Nivel::dados:
            if (_lista >= 0 && !objeto && !_listas.test(size_t(_lista))) {
                // A list left out: read over to its end.
                _destino.fechar(listasPacote[size_t(_lista)]);
                _lista = -1;
                _descartados = 1;
                return true;
            }
            if (_lista >= 0 && !objeto) {
                _nivel = Nivel::lista;
                _primeiroElemento = true;
                escrever("[");
                return true;
            }
            _arvore.abrir(std::move(vazio));
            return true;
        case Nivel::lista:
            _arvore.abrir(std::move(vazio));
            return true;
        case Nivel::fim:
            return true;
        }
        return true;
    }

    bool fechar() {
        if (_descartados > 0) {
            --_descartados;
            return true;
        }
        if (_arvore.aberta()) {
            if (_arvore.fechar())
                return entregar(_arvore.tomar());
            return true;
        }
        switch (_nivel) {
        case Nivel::lista:
            escrever("]");
            _destino.fechar(listasPacote[size_t(_lista)]);
            _lista = -1;
            _nivel = Nivel::dados;
            return true;
        case Nivel::dados:
            if (!_idVisto)
                return invalido();
            for (; _proxima < int(std::size(listasPacote)); ++_proxima) {
                _destino.abrir(listasPacote[size_t(_proxima)]);
                _destino.fechar(listasPacote[size_t(_proxima)]);
            }
            escrever("}");
            _destino.fim();
            _dadosLidos = true;
            _membro = Membro::nenhum;
            _nivel = Nivel::raiz;
            return true;
        case Nivel::raiz:
            _nivel = Nivel::fim;
            return true;
        default:
            return true;
        }
    }

    bool valor(Json v) {
        if (_arvore.aberta()) {
            _arvore.valor(std::move(v));
            return true;
        }
        if (_descartados > 0)
            return true;
        return entregar(std::move(v));
    }

    // A whole value at the current level.
    bool entregar(Json v) {
        switch (_nivel) {
        case Nivel::raiz:
            if (_membro == Membro::hash) {
                _hashOk = v.is_string();
                if (_hashOk)
                    _hash = QString::fromStdString(v.get_ref<const std::string&>());
            } else if (_membro == Membro::dados) {
                return invalido();
            }
            return true;
        case Nivel::dados:
            if (_texto)
                escrever(v.dump());
            if (_ehId) {
                if (!v.is_string())
                    return invalido();
                _id = QString::fromStdString(v.get_ref<const std::string&>());
                _idVisto = true;
                _ehId = false;
                _destino.inicio(_id);
            } else if (_lista >= 0) {
                // A null list reads as empty; anything else is not a list.
                if (!v.is_null())
                    return invalido();
                _destino.fechar(listasPacote[size_t(_lista)]);
                _lista = -1;
            }
            return true;
        case Nivel::lista:
            if (_texto) {
                escrever(_primeiroElemento ? std::string_view() : std::string_view(","));
                escrever(v.dump());
            }
            _primeiroElemento = false;
            try {
                registro(listasPacote[size_t(_lista)], v, _destino);
            } catch (const ErroLeitura&) {
                return invalido();
            }
            return true;
        default:
            // The root itself is not an object.
            return invalido();
        }
    }

    DestinoPacote& _destino;
    ListasPacote _listas;
    std::optional<EscritorJson> _texto;
    Arvore _arvore;
    qint64 _descartados = 0;
    Nivel _nivel = Nivel::fora;
    Membro _membro = Membro::nenhum;
    std::set<std::string> _chavesRaiz, _chavesDados;
    bool _raizObjeto = false, _hashOk = false, _dadosLidos = false;
    bool _primeiroMembro = true, _primeiroElemento = true, _ehId = false, _idVisto = false;
    int _lista = -1, _proxima = 0;
    Situacao _situacao = Situacao::valido;
    QString _hash, _id;
};

} // namespace

LeituraPacote lerPacote(std::istream& entrada, SaidaBytes* canonico, DestinoPacote* destino,
                        ListasPacote listas) {
    SemDestino nenhum;
    Sax sax(canonico, destino ? *destino : nenhum, listas);
    Json::sax_parse(entrada, &sax, nlohmann::detail::input_format_t::json, true);
    sax.descarregar();
    return sax.resultado();
}

LeituraPacote lerPacote(QByteArrayView entrada, SaidaBytes* canonico, DestinoPacote* destino,
                        ListasPacote listas) {
    SemDestino nenhum;
    Sax sax(canonico, destino ? *destino : nenhum, listas);
    Json::sax_parse(entrada.begin(), entrada.end(), &sax, nlohmann::detail::input_format_t::json,
                    true);
    sax.descarregar();
    return sax.resultado();
}

} // namespace vallora
