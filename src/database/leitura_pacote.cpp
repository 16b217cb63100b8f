#include "database/leitura_pacote.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace vallora {

namespace {

using Situacao = LeituraPacote::Situacao;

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

// The package's text, whole in memory or read from a stream a block at a
// time. From `marcar` on, what was read stays in the buffer (so that a value
// can be handed whole to the parser) until the next `marcar` or `soltar`.
class Texto {
public:
    explicit Texto(QByteArrayView v)
        : _dados(v.data())
        , _n(size_t(v.size())) {}
    explicit Texto(std::istream& s)
        : _stream(&s) {}

    // The byte at the position, or -1 at the end of the text.
    int olhar() {
        if (_pos == _n && !encher())
            return -1;
        return static_cast<unsigned char>(_dados[_pos]);
    }
    void avancar() { ++_pos; }
    void espacos() {
        for (;;) {
            const int c = olhar();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++_pos;
        }
    }
    bool fim() { return olhar() < 0; }

    void marcar() {
        _marcado = true;
        _marca = _pos;
    }
    // The text from the mark to the position (valid until the next read).
    std::string_view marcado() const { return std::string_view(_dados + _marca, _pos - _marca); }
    void soltar() { _marcado = false; }

    // Moves over one JSON value as it is written, or over what would have
    // been one: a text to its closing quote, an object or a list to the
    // bracket that closes it, anything else to the next delimiter. Whether it
    // is sound is for the parser to say.
    void pularValor() {
        const int c = olhar();
        if (c == '"') {
            pularTexto();
        } else if (c == '{' || c == '[') {
            int nivel = 0;
            for (int d = olhar(); d >= 0; d = olhar()) {
                if (d == '"') {
                    pularTexto();
                    continue;
                }
                ++_pos;
                if (d == '{' || d == '[')
                    ++nivel;
                else if ((d == '}' || d == ']') && --nivel == 0)
                    return;
            }
        } else {
            for (int d = c; d >= 0 && d != ',' && d != '}' && d != ']' && d != ' ' && d != '\t' &&
                            d != '\n' && d != '\r';
                 d = olhar())
                ++_pos;
        }
    }

private:
    void pularTexto() {
        ++_pos; // the opening quote
        for (int c = olhar(); c >= 0; c = olhar()) {
            ++_pos;
            if (c == '"')
                return;
            if (c == '\\' && olhar() >= 0)
                ++_pos;
        }
    }

    // More of the stream, keeping what is marked; false at its end.
    bool encher() {
        if (!_stream || !*_stream)
            return false;
        const size_t manter = _marcado ? std::min(_marca, _pos) : _pos;
        _buffer.erase(0, manter);
        _pos -= manter;
        _marca = _marca >= manter ? _marca - manter : 0;
        const size_t antes = _buffer.size();
        constexpr size_t bloco = 1 << 16;
        _buffer.resize(antes + bloco);
        _stream->read(_buffer.data() + antes, std::streamsize(bloco));
        _buffer.resize(antes + size_t(_stream->gcount()));
        _dados = _buffer.data();
        _n = _buffer.size();
        return _pos < _n;
    }

    const char* _dados = nullptr;
    size_t _n = 0;
    size_t _pos = 0;
    size_t _marca = 0;
    bool _marcado = false;
    std::istream* _stream = nullptr;
    std::string _buffer;
};

// ---- a record written as the serialiser writes it ----------------------------------
//
// Most records of a package are objects the serialiser wrote: no white space,
// keys of plain ASCII, texts without escapes, integers in their shortest
// form, no reals, no key twice. Such a record is read straight from its text
// (which is then also its serialiser's text); any other is parsed into a
// tree and read from it.

struct Valor {
    enum class Tipo { ausente, texto, inteiro, verdadeiro, falso, nulo };
    Tipo tipo = Tipo::ausente;
    std::string_view texto; // a text's UTF-8, without its quotes
    bool negativo = false;
    std::uint64_t absoluto = 0;

    Json json() const {
        switch (tipo) {
        case Tipo::texto:
            return Json(std::string(texto));
        case Tipo::inteiro:
            return negativo ? Json(-static_cast<std::int64_t>(absoluto)) : Json(absoluto);
        case Tipo::verdadeiro:
            return Json(true);
        case Tipo::falso:
            return Json(false);
        default:
            return Json(nullptr);
        }
    }
};

// The JSON field names of a record kind, in column order.
template <RegistroTabela R> const std::vector<std::string>& camposDe() {
    static const std::vector<std::string> campos = [] {
        std::vector<std::string> c;
        for (const auto& col : descricaoDe<R>().colunas)
            c.push_back(col.campo.toStdString());
        return c;
    }();
    return campos;
}

// Splits the text of a record into the values of `R`'s fields (by column
// order); false when the text is not as the serialiser writes (then nothing
// is to be concluded from it).
template <RegistroTabela R> bool separar(std::string_view texto, std::vector<Valor>& valores) {
    const auto& campos = camposDe<R>();
    valores.assign(campos.size(), Valor{});
    std::vector<std::string_view> outras; // keys of no field, for the repeated ones
    const auto* p = reinterpret_cast<const unsigned char*>(texto.data());
    const auto* e = p + texto.size();
    if (p == e || *p != '{')
        return false;
    ++p;
    if (p < e && *p == '}')
        return p + 1 == e;
    size_t proximo = 0;
    for (;;) {
        if (p == e || *p != '"')
            return false;
        const auto* k = ++p;
        while (p < e && *p != '"') {
            if (*p < 0x20 || *p >= 0x7F || *p == '\\')
                return false;
            ++p;
        }
        if (p == e)
            return false;
        const std::string_view chave(reinterpret_cast<const char*>(k), size_t(p - k));
        ++p;
        if (p == e || *p != ':')
            return false;
        ++p;
        if (p == e)
            return false;
        // The field of the key: most often the next one.
        size_t campo = campos.size();
        if (proximo < campos.size() && campos[proximo] == chave) {
            campo = proximo;
        } else {
            for (size_t i = 0; i < campos.size(); ++i)
                if (campos[i] == chave) {
                    campo = i;
                    break;
                }
        }
        Valor v;
        const unsigned c = *p;
        if (c == '"') {
            const auto* t = ++p;
            for (;;) {
                if (p == e)
                    return false;
                const unsigned b = *p;
                if (b == '"')
                    break;
                if (b < 0x20 || b == '\\')
                    return false;
                if (b < 0x80) {
                    ++p;
                    continue;
                }
                const size_t n = sequenciaUtf8(p, size_t(e - p));
                if (n == 0)
                    return false;
                p += n;
            }
            v.tipo = Valor::Tipo::texto;
            v.texto = std::string_view(reinterpret_cast<const char*>(t), size_t(p - t));
            ++p;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            v.tipo = Valor::Tipo::inteiro;
            v.negativo = c == '-';
            if (v.negativo)
                ++p;
            if (p == e || *p < '0' || *p > '9')
                return false;
            const auto* d = p;
            if (*p == '0') {
                ++p;
            } else {
                while (p < e && *p >= '0' && *p <= '9') {
                    v.absoluto = v.absoluto * 10 + (*p - '0');
                    ++p;
                }
            }
            // Up to 18 digits: no overflow. "-0", reals and longer numbers
            // go to the parser.
            if (p - d > 18 || (v.negativo && v.absoluto == 0) ||
                (p < e && (*p == '.' || *p == 'e' || *p == 'E' || (*p >= '0' && *p <= '9'))))
                return false;
        } else {
            const auto literal = [&](std::string_view l, Valor::Tipo tipo) {
                if (size_t(e - p) < l.size() || std::memcmp(p, l.data(), l.size()) != 0)
                    return false;
                p += l.size();
                v.tipo = tipo;
                return true;
            };
            if (!literal("true", Valor::Tipo::verdadeiro) &&
                !literal("false", Valor::Tipo::falso) && !literal("null", Valor::Tipo::nulo))
                return false;
        }
        if (campo < campos.size()) {
            if (valores[campo].tipo != Valor::Tipo::ausente)
                return false; // the key twice
            valores[campo] = v;
            proximo = campo + 1;
        } else {
            for (const auto& o : outras)
                if (o == chave)
                    return false;
            outras.push_back(chave);
        }
        if (p == e)
            return false;
        if (*p == ',') {
            ++p;
            continue;
        }
        if (*p != '}')
            return false;
        return p + 1 == e;
    }
}

// `f` of the text as `QString::fromUtf8` would give it, without building
// it for a short ASCII one.
template <typename F> auto comoUtf16(std::string_view t, F&& f) {
    if (auto r = comAsciiLargo(t, f))
        return *r;
    const QString s = QString::fromUtf8(t.data(), qsizetype(t.size()));
    return f(QStringView(s));
}

// One field's value as `registroDeJson` reads it from the same JSON value
// (the tree's own reading decides everything but the plain cases).
template <typename B> B valorDe(const Valor& v, const DescricaoColuna& c) {
    if (v.tipo == Valor::Tipo::texto) {
        if constexpr (std::is_same_v<B, QString>) {
            return QString::fromUtf8(v.texto.data(), qsizetype(v.texto.size()));
        } else if constexpr (std::is_same_v<B, Instante>) {
            if (auto i = comoUtf16(v.texto, [](QStringView s) { return dataDeTextoJson(s); }))
                return *i;
        } else if constexpr (std::is_enum_v<B>) {
            if (auto e = comoUtf16(v.texto, [](QStringView s) { return deNome<B>(s); }))
                return *e;
        }
    }
    return detalhe::lerJsonValor<B>(v.json(), c);
}

// The record of the values, as `registroDeJson` builds it; `padrao` gives
// the value of a field the text left out. Throws `ErroLeitura`.
template <RegistroTabela R, typename P> R construir(const std::vector<Valor>& valores, P&& padrao) {
    const auto& cols = descricaoDe<R>().colunas;
    R r;
    size_t i = 0;
    R::paraCadaCampo([&](auto membro) {
        using T = std::remove_cvref_t<decltype(r.*membro)>;
        const auto& c = cols[i];
        const Valor v = valores[i].tipo == Valor::Tipo::ausente ? padrao(i) : valores[i];
        ++i;
        const bool nulo = v.tipo == Valor::Tipo::ausente || v.tipo == Valor::Tipo::nulo;
        if constexpr (EhOpcional<T>::value) {
            if (nulo)
                r.*membro = std::nullopt;
            else
                r.*membro = valorDe<SemOpcional_t<T>>(v, c);
        } else {
            if (nulo)
                detalhe::falharJson(c, v.tipo == Valor::Tipo::ausente
                                           ? QStringLiteral("chave ausente")
                                           : QStringLiteral("nulo"));
            r.*membro = valorDe<T>(v, c);
        }
    });
    return r;
}

// The defaults of older packages (see `registro`), by field.
template <RegistroTabela R> Valor padraoDe(size_t i) {
    const std::string& campo = camposDe<R>()[i];
    Valor v;
    if constexpr (std::is_same_v<R, Usuario>) {
        if (campo == "ativo")
            v.tipo = Valor::Tipo::verdadeiro;
    } else if constexpr (std::is_same_v<R, Vaga>) {
        if (campo == "categoria") {
            v.tipo = Valor::Tipo::texto;
            v.texto = "comum";
        } else if (campo == "avulsa") {
            v.tipo = Valor::Tipo::falso;
        }
    }
    return v;
}

// Reads a record of `lista` from its text when the serialiser wrote it;
// false otherwise. Throws `ErroLeitura` for a record that does not read.
template <RegistroTabela R>
bool registroSimples(std::string_view texto, std::vector<Valor>& valores,
                     ReceptorRegistros* destino) {
    if (!separar<R>(texto, valores))
        return false;
    R r = construir<R>(valores, [](size_t i) { return padraoDe<R>(i); });
    if (destino)
        destino->registro(r);
    return true;
}

bool registroSimples(ListaPacote lista, std::string_view texto, std::vector<Valor>& valores,
                     ReceptorRegistros* destino) {
    switch (lista) {
    case ListaPacote::estacionamentos:
        return registroSimples<Estacionamento>(texto, valores, destino);
    case ListaPacote::usuarios:
        return registroSimples<Usuario>(texto, valores, destino);
    case ListaPacote::vagas:
        return registroSimples<Vaga>(texto, valores, destino);
    case ListaPacote::veiculos:
        return registroSimples<Veiculo>(texto, valores, destino);
    case ListaPacote::tabelasPreco:
        return registroSimples<TabelaPreco>(texto, valores, destino);
    case ListaPacote::faixasPreco:
        return registroSimples<FaixaPreco>(texto, valores, destino);
    case ListaPacote::movimentacoes:
        return registroSimples<Movimentacao>(texto, valores, destino);
    case ListaPacote::eventosAuditoria:
        return registroSimples<EventoAuditoria>(texto, valores, destino);
    case ListaPacote::mensalistas:
        return registroSimples<Mensalista>(texto, valores, destino);
    case ListaPacote::pagamentosMensalidade:
        return registroSimples<PagamentoMensalidade>(texto, valores, destino);
    case ListaPacote::turnos:
        return registroSimples<Turno>(texto, valores, destino);
    case ListaPacote::contagens:
        return registroSimples<Contagem>(texto, valores, destino);
    case ListaPacote::reservas:
        return registroSimples<ReservaVaga>(texto, valores, destino);
    }
    return false;
}

// ---- the package ---------------------------------------------------------------------
//
// The package's structure read as the parser reads it, with its decisions:
// the first thing that makes the text unsound (as JSON or as a package), or
// that only the whole tree settles (a repeated member of the root or of
// "dados", lists out of order), ends the reading. Every value but the
// records of the lists is handed whole to the parser.

class Leitor {
public:
    Leitor(Texto& texto, SaidaBytes* canonico, DestinoPacote& destino, ListasPacote listas)
        : _t(texto)
        , _destino(destino)
        , _listas(canonico ? ListasPacote().set() : listas) {
        if (canonico)
            _texto.emplace(*canonico);
    }

    void ler() {
        if (_t.olhar() == 0xEF) { // a byte-order mark, which the parser passes over
            _t.avancar();
            if (_t.olhar() != 0xBB)
                return (void)invalidar();
            _t.avancar();
            if (_t.olhar() != 0xBF)
                return (void)invalidar();
            _t.avancar();
        }
        _t.espacos();
        if (_t.olhar() != '{')
            return (void)invalidar(); // not JSON, or not an object
        _t.avancar();
        _raizObjeto = true;
        if (!membros([&](const std::string& k) { return membroDaRaiz(k); }))
            return;
        _t.espacos();
        if (!_t.fim())
            invalidar();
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
    bool invalidar() {
        _situacao = Situacao::invalido;
        return false;
    }
    bool precisaArvore() {
        _situacao = Situacao::precisaArvore;
        return false;
    }
    void escrever(std::string_view s) {
        if (_texto)
            _texto->bruto(s);
    }

    // The next value, parsed whole; a discarded value when it is not JSON.
    Json valor() {
        _t.marcar();
        _t.pularValor();
        const std::string_view v = _t.marcado();
        Json j = Json::parse(v.begin(), v.end(), nullptr, false);
        _t.soltar();
        return j;
    }
    // The next value, only checked.
    bool valorSao() {
        _t.marcar();
        _t.pularValor();
        const std::string_view v = _t.marcado();
        const bool sao = Json::accept(v.begin(), v.end());
        _t.soltar();
        return sao;
    }

    // The items of an object or a list whose first bracket was read, up to
    // `fecho`, each read by `item`; false when the reading ends.
    template <typename F> bool sequencia(char fecho, F&& item) {
        _t.espacos();
        if (_t.olhar() == fecho) {
            _t.avancar();
            return true;
        }
        for (;;) {
            _t.espacos();
            if (!item())
                return false;
            _t.espacos();
            const int c = _t.olhar();
            if (c != fecho && c != ',')
                return invalidar();
            _t.avancar();
            if (c == fecho)
                return true;
        }
    }

    // The members of an object whose '{' was read, each key given to
    // `membro`, which reads the value.
    template <typename F> bool membros(F&& membro) {
        return sequencia('}', [&] {
            if (_t.olhar() != '"')
                return invalidar();
            const Json chave = valor();
            if (!chave.is_string())
                return invalidar();
            _t.espacos();
            // (The parser gives the key before it reads the colon.)
            return membro(chave.get_ref<const std::string&>());
        });
    }

    bool doisPontos() {
        _t.espacos();
        if (_t.olhar() != ':')
            return invalidar();
        _t.avancar();
        _t.espacos();
        return true;
    }

    bool membroDaRaiz(const std::string& k) {
        const bool hash = k == "hash", dados = k == "dados";
        if ((hash || dados) && !_chavesRaiz.insert(k).second)
            return precisaArvore();
        if (!doisPontos())
            return false;
        if (dados) {
            if (_t.olhar() != '{')
                return invalidar();
            _t.avancar();
            return lerDados();
        }
        if (hash) {
            const Json v = valor();
            if (v.is_discarded())
                return invalidar();
            _hashOk = v.is_string();
            if (_hashOk)
                _hash = QString::fromStdString(v.get_ref<const std::string&>());
            return true;
        }
        return valorSao() || invalidar();
    }

    bool lerDados() {
        escrever("{");
        if (!membros([&](const std::string& k) { return membroDosDados(k); }))
            return false;
        if (!_idVisto)
            return invalidar();
        for (; _proxima < int(std::size(listasPacote)); ++_proxima) {
            _destino.abrir(listasPacote[size_t(_proxima)]);
            _destino.fechar(listasPacote[size_t(_proxima)]);
        }
        escrever("}");
        _destino.fim();
        _dadosLidos = true;
        return true;
    }

    bool membroDosDados(const std::string& k) {
        if (!_chavesDados.insert(k).second)
            return precisaArvore();
        escrever(_primeiroMembro ? std::string_view() : std::string_view(","));
        _primeiroMembro = false;
        if (_texto)
            escrever(Json(k).dump());
        escrever(":");
        const int lista = indiceDaLista(k);
        const bool ehId = k == "estacionamentoId";
        if (ehId && _proxima > 0)
            return precisaArvore(); // the lot after a list
        if (lista >= 0) {
            // The lists come in the package's order, after the lot.
            if (!_idVisto || lista < _proxima)
                return precisaArvore();
            for (; _proxima < lista; ++_proxima) {
                _destino.abrir(listasPacote[size_t(_proxima)]);
                _destino.fechar(listasPacote[size_t(_proxima)]);
            }
            _destino.abrir(listasPacote[size_t(lista)]);
            _proxima = lista + 1;
        }
        if (!doisPontos())
            return false;
        if (lista >= 0 && _t.olhar() == '[') {
            _t.avancar();
            const ListaPacote l = listasPacote[size_t(lista)];
            if (!_listas.test(size_t(lista))) {
                // A list left out: read over to its end.
                _destino.fechar(l);
                return elementos([&] { return elementoPulado(); });
            }
            escrever("[");
            _primeiroElemento = true;
            if (!elementos([&] { return elemento(l); }))
                return false;
            escrever("]");
            _destino.fechar(l);
            return true;
        }
        const Json v = valor();
        if (v.is_discarded())
            return invalidar();
        if (_texto)
            escrever(v.dump());
        if (ehId) {
            if (!v.is_string())
                return invalidar();
            _id = QString::fromStdString(v.get_ref<const std::string&>());
            _idVisto = true;
            _destino.inicio(_id);
        } else if (lista >= 0) {
            // A null list reads as empty; anything else is not a list.
            if (!v.is_null())
                return invalidar();
            _destino.fechar(listasPacote[size_t(lista)]);
        }
        return true;
    }

    // The elements of a list whose '[' was read.
    template <typename F> bool elementos(F&& elemento) { return sequencia(']', elemento); }

    bool elementoPulado() {
        _t.marcar();
        _t.pularValor();
        const std::string_view texto = _t.marcado();
        // Text the serialiser could have written is sound JSON.
        const bool sao =
            separar<Veiculo>(texto, _valores) || Json::accept(texto.begin(), texto.end());
        _t.soltar();
        return sao || invalidar();
    }

    bool elemento(ListaPacote lista) {
        if (_t.olhar() != '{')
            return invalidar(); // not JSON, or not an object
        _t.marcar();
        _t.pularValor();
        const std::string_view texto = _t.marcado();
        try {
            if (registroSimples(lista, texto, _valores, &_destino)) {
                escrever(_primeiroElemento ? std::string_view() : std::string_view(","));
                escrever(texto);
                _primeiroElemento = false;
                _t.soltar();
                return true;
            }
        } catch (const ErroLeitura&) {
            _t.soltar();
            return invalidar();
        }
        Json v = Json::parse(texto.begin(), texto.end(), nullptr, false);
        _t.soltar();
        if (v.is_discarded())
            return invalidar();
        if (_texto) {
            escrever(_primeiroElemento ? std::string_view() : std::string_view(","));
            escrever(v.dump());
        }
        _primeiroElemento = false;
        try {
            registro(lista, v, _destino);
        } catch (const ErroLeitura&) {
            return invalidar();
        }
        return true;
    }

    Texto& _t;
    DestinoPacote& _destino;
    ListasPacote _listas;
    std::optional<EscritorJson> _texto;
    std::vector<Valor> _valores;
    std::set<std::string> _chavesRaiz, _chavesDados;
    bool _raizObjeto = false, _hashOk = false, _dadosLidos = false;
    bool _primeiroMembro = true, _primeiroElemento = true, _idVisto = false;
    int _proxima = 0;
    Situacao _situacao = Situacao::valido;
    QString _hash, _id;
};

LeituraPacote lerTexto(Texto& texto, SaidaBytes* canonico, DestinoPacote* destino,
                       ListasPacote listas) {
    SemDestino nenhum;
    Leitor leitor(texto, canonico, destino ? *destino : nenhum, listas);
    leitor.ler();
    leitor.descarregar();
    return leitor.resultado();
}

} // namespace

LeituraPacote lerPacote(std::istream& entrada, SaidaBytes* canonico, DestinoPacote* destino,
                        ListasPacote listas) {
    Texto texto(entrada);
    return lerTexto(texto, canonico, destino, listas);
}

LeituraPacote lerPacote(QByteArrayView entrada, SaidaBytes* canonico, DestinoPacote* destino,
                        ListasPacote listas) {
    Texto texto(entrada);
    return lerTexto(texto, canonico, destino, listas);
}

} // namespace vallora
