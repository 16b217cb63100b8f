#pragma once

// Records written as JSON text straight into bytes, without building a JSON
// tree: the exact bytes nlohmann's ordered_json writes (`dump()`, compact) for
// a record's `toJson(true)`, member for member. Used where a package is
// written whole (tens of millions of values), so that the serialiser runs at
// the speed of the copying; the one serialiser still writes everything else.
//
// What makes the bytes the same:
//   - texts: the UTF-8 of the QString (as `toStdString` gives it), with '"',
//     '\\' and the control characters escaped as nlohmann does ("\b", "\t",
//     "\n", "\f", "\r", else "\u00xx" in lower case); everything else, all of
//     UTF-8 included, as it is;
//   - integers in decimal; reals through nlohmann itself (its shortest form,
//     "60.0" stays "60.0"); true, false, null;
//   - instants as `textoDeDataJson` writes them.

#include "database/leitura.h"
#include "database/registro.h"
#include "domain/models/destino_pacote.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

namespace vallora {

// Where written bytes go (a buffer, a hash, a cipher, a file).
class SaidaBytes {
public:
    virtual ~SaidaBytes() = default;
    virtual void escrever(const char* dados, qsizetype tamanho) = 0;
};

// Appends to a QByteArray. A big text grows by an eighth at a time rather
// than doubling (a large block is reallocated in place by the system, so
// the small steps cost no copies), so that its buffer is never much larger
// than what it holds.
class SaidaEmMemoria : public SaidaBytes {
public:
    explicit SaidaEmMemoria(QByteArray& destino)
        : _destino(destino) {}
    void escrever(const char* dados, qsizetype tamanho) override {
        if (_destino.capacity() - _destino.size() < tamanho)
            _destino.reserve(_destino.size() +
                             std::max({tamanho, _destino.size() / 8, qsizetype{1} << 20}));
        _destino.append(dados, tamanho);
    }

private:
    QByteArray& _destino;
};

// Gathers JSON text in a block and hands each full block to its output.
class EscritorJson {
public:
    explicit EscritorJson(SaidaBytes& saida, qsizetype bloco = 1 << 16);
    EscritorJson(const EscritorJson&) = delete;
    EscritorJson& operator=(const EscritorJson&) = delete;

    // Text that is already JSON (punctuation, keys known to need no escape).
    void bruto(std::string_view texto) {
        const auto n = qsizetype(texto.size());
        if (n == 0)
            return; // (an empty view may have no bytes at all to copy from)
        if (n > _bloco - _n) {
            descarregar();
            if (n > _bloco) {
                _saida.escrever(texto.data(), n);
                return;
            }
        }
        std::memcpy(_buffer.get() + _n, texto.data(), size_t(n));
        _n += n;
    }
    void bruto(char c) {
        if (_n == _bloco)
            descarregar();
        _buffer[size_t(_n++)] = c;
    }
    void texto(QStringView texto);
    void texto(std::string_view utf8);
    void inteiro(qint64 valor) {
        char b[24];
        const auto r = std::to_chars(b, b + sizeof b, valor);
        bruto(std::string_view(b, size_t(r.ptr - b)));
    }
    void real(double valor);
    void booleano(bool valor) {
        bruto(valor ? std::string_view("true") : std::string_view("false"));
    }
    void nulo() { bruto(std::string_view("null")); }
    void instante(const Instante& valor);

    // The record's JSON object, as `r.toJson(true).dump()` writes it.
    template <RegistroTabela R> void registro(const R& r);
    // The same bytes for the record `leitor` reads from the cursor's row,
    // written from the row without the record: a text whose UTF-8 is what
    // the record would hold is copied as it stands (no UTF-16 and back);
    // every other value is read as `leitor` reads it, with the same
    // failures, which come after the record's keys before it are written.
    template <RegistroTabela R> void linha(const Cursor& c, const LeitorRegistro<R>& leitor);

    // Hands what is gathered to the output.
    void descarregar();

private:
    void textoUtf8(const char* p, qsizetype n);
    void escapar(unsigned c);
    // Room for `n` more bytes in the block, when a block can hold them.
    char* lugar(qsizetype n) {
        if (n > _bloco)
            return nullptr;
        if (n > _bloco - _n)
            descarregar();
        return _buffer.get() + _n;
    }

    SaidaBytes& _saida;
    qsizetype _bloco;
    std::unique_ptr<char[]> _buffer;
    qsizetype _n = 0; // bytes gathered
};

namespace detalhe {

// The keys of a table's JSON object, each as `"campo":` (with a leading
// comma for every key after the first).
const std::vector<std::string>& chavesJson(const DescricaoTabela& tabela);

template <typename B> void escreverValor(EscritorJson& e, const B& v) {
    if constexpr (std::is_same_v<B, QString>)
        e.texto(QStringView(v));
    else if constexpr (std::is_same_v<B, Instante>)
        e.instante(v);
    else if constexpr (std::is_enum_v<B>) {
        e.bruto('"');
        e.bruto(nomeAscii(v)); // member names need no escape
        e.bruto('"');
    } else if constexpr (std::is_same_v<B, bool>)
        e.booleano(v);
    else if constexpr (std::is_same_v<B, double>)
        e.real(v);
    else
        e.inteiro(v);
}

// A field's value, null for an empty optional.
template <typename T> void escreverCampo(EscritorJson& e, const T& v) {
    if constexpr (EhOpcional<T>::value) {
        if (v)
            escreverValor(e, *v);
        else
            e.nulo();
    } else {
        escreverValor(e, v);
    }
}

} // namespace detalhe

template <RegistroTabela R> void EscritorJson::registro(const R& r) {
    static const std::vector<std::string>& chaves = detalhe::chavesJson(descricaoDe<R>());
    bruto('{');
    size_t i = 0;
    R::paraCadaCampo([&](auto membro) {
        bruto(std::string_view(chaves[i++]));
        detalhe::escreverCampo(*this, r.*membro);
    });
    bruto('}');
}

template <RegistroTabela R>
void EscritorJson::linha(const Cursor& c, const LeitorRegistro<R>& leitor) {
    static const std::vector<std::string>& chaves = detalhe::chavesJson(descricaoDe<R>());
    const auto& colunas = descricaoDe<R>().colunas;
    const std::vector<int>& posicoes = leitor.posicoes();
    bruto('{');
    size_t i = 0;
    R::paraCadaCampo([&](auto membro) {
        using T = std::remove_cvref_t<decltype(std::declval<const R&>().*membro)>;
        const size_t campo = i++;
        const int p = posicoes[campo];
        bruto(std::string_view(chaves[campo]));
        if constexpr (std::is_same_v<SemOpcional_t<T>, QString>) {
            if (p >= 0 && c.tipo(p) == Cursor::Tipo::texto) {
                if (const auto utf8 = c.utf8DoTexto(p)) {
                    textoUtf8(utf8->data(), utf8->size());
                    return;
                }
            }
        }
        detalhe::escreverCampo(*this, detalhe::lerCampoCursor<T>(c, p, colunas[campo]));
    });
    bruto('}');
}

// The package's "dados" object as JSON text, written as its records arrive:
// the bytes of `DadosBackup::toJson().dump()` for the same records.
class EscritorDados : public DestinoPacote {
public:
    explicit EscritorDados(EscritorJson& json)
        : _json(json) {}
    void inicio(const QString& estacionamentoId) override;
    void abrir(ListaPacote lista) override;
    void fechar(ListaPacote lista) override;
    void fim() override;
    void registro(const Estacionamento& r) override { escrever(r); }
    void registro(const Usuario& r) override { escrever(r); }
    void registro(const Vaga& r) override { escrever(r); }
    void registro(const Veiculo& r) override { escrever(r); }
    void registro(const TabelaPreco& r) override { escrever(r); }
    void registro(const FaixaPreco& r) override { escrever(r); }
    void registro(const Movimentacao& r) override { escrever(r); }
    void registro(const EventoAuditoria& r) override { escrever(r); }
    void registro(const Mensalista& r) override { escrever(r); }
    void registro(const PagamentoMensalidade& r) override { escrever(r); }
    void registro(const Turno& r) override { escrever(r); }
    void registro(const Contagem& r) override { escrever(r); }
    void registro(const ReservaVaga& r) override { escrever(r); }

    // The record `leitor` reads from the cursor's row, into the open list
    // (the bytes `registro` writes for it).
    template <RegistroTabela R> void linha(const Cursor& c, const LeitorRegistro<R>& leitor) {
        separar();
        _json.linha(c, leitor);
    }

private:
    void separar() {
        if (!_primeiro)
            _json.bruto(',');
        _primeiro = false;
    }
    template <RegistroTabela R> void escrever(const R& r) {
        separar();
        _json.registro(r);
    }

    EscritorJson& _json;
    bool _primeiro = true;
};

} // namespace vallora
