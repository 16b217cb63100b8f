#pragma once

// The data package: {"hash": <SHA-256 of the "dados" text>, "dados": {...}}
// in compact JSON, the body of every exchange between devices. The hash is
// taken over the "dados" object as nlohmann's ordered_json writes it, the one
// serialiser of the system, so a receiver that parses and writes it again
// gets the sender's bytes back.

#include "domain/models/destino_pacote.h"

#include "database/escrita_json.h"
#include "shared/cripto/cripto.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <istream>
#include <optional>
#include <nlohmann/json.hpp>

namespace vallora {

using JsonOrdenado = nlohmann::ordered_json;

// Feeds a SHA-256 digest (OpenSSL's, the package's hash).
class SaidaSha256 : public SaidaBytes {
public:
    void escrever(const char* dados, qsizetype tamanho) override {
        _hash.atualizar(QByteArrayView(dados, tamanho));
    }
    // 64 lowercase hexadecimal digits of what was written; once.
    QByteArray hex() { return _hash.resultado().toHex(); }

private:
    cripto::Sha256EmPartes _hash;
};

namespace pacote_dados {

// The compact JSON text of `dados`, in UTF-8.
QByteArray texto(const JsonOrdenado& dados);
// 64 lowercase hexadecimal digits of the SHA-256 of `texto(dados)`.
QString hashDe(const JsonOrdenado& dados);

// The package bytes.
QByteArray empacotar(const JsonOrdenado& dados);

// The "hash" a package declares, read from its first bytes when they are
// {"hash":"<64 lowercase hex digits>", as every writer of the format puts
// them; nothing otherwise. Not checked against the content.
std::optional<QString> hashDeclarado(QByteArrayView bytes);

struct Aberto {
    JsonOrdenado dados;
    QString hash;
};

// Parses and checks a package. Bad UTF-8 or JSON, a missing or mistyped
// member and a hash that differs (in case too) all throw
// RegraNegocioException "O conteúdo do backup está corrompido ou foi alterado."
Aberto abrir(const QByteArray& bytes);

// ---- without a JSON tree ---------------------------------------------------------
//
// The same package written from a collect and read back as a stream of
// records: byte for byte and check for check as above, with no tree of the
// whole package and no whole package of records.

// The package bytes of the collected records: those of
// `empacotar(dados.toJson())` for the same records.
QByteArray empacotar(const ColetaPacote& coleta);

// The same bytes written into `saida` as they come, never held: the collect
// runs twice (the hash goes before the text it is taken over).
void escreverPacote(const ColetaPacote& coleta, SaidaBytes& saida);

// The "dados" text of the collected records written into `saida` as it
// comes (the collect runs once); answers the package's hash of that text,
// 64 lowercase hexadecimal digits.
QByteArray escreverDados(const ColetaPacote& coleta, SaidaBytes& saida);
// The package's bytes written into `saida` around a "dados" text whose hash
// is `hash`, which `dados` writes into the output it is handed.
void escreverPacote(QByteArrayView hash, const std::function<void(SaidaBytes&)>& dados,
                    SaidaBytes& saida);

struct Verificado {
    QString hash;
    QString estacionamentoId;
};

// Checks a package as `abrir` does (the same refusals), streaming its
// records (every list opened and closed in the package's order) into
// `destino` when given. Nothing (and possibly part of the records streamed)
// for a package whose root or "dados" object repeats a member or whose lists
// are out of the package's order: only `abrir` reads that one as its
// serialiser would.
std::optional<Verificado> verificar(QByteArrayView bytes, DestinoPacote* destino = nullptr);
// The same over a package's text read as a stream.
std::optional<Verificado> verificar(std::istream& texto, DestinoPacote* destino = nullptr);

// The records of the lists a merge takes first (the lot, users and spots,
// then monthly customers to reservations: a lot's few), kept as `verificar`
// streams the package into it, so that the merge reads the text only once
// more, for the rest.
class InicioMesclagem : public DestinoPacote {
public:
    const DadosBackup& dados() const { return _d.dados; }

    void inicio(const QString& estacionamentoId) override { _d.inicio(estacionamentoId); }
    void abrir(ListaPacote lista) override;
    void fechar(ListaPacote) override { _guardar = false; }
    void fim() override {}
    void registro(const Estacionamento& r) override { guardar(r); }
    void registro(const Usuario& r) override { guardar(r); }
    void registro(const Vaga& r) override { guardar(r); }
    void registro(const Veiculo& r) override { guardar(r); }
    void registro(const TabelaPreco& r) override { guardar(r); }
    void registro(const FaixaPreco& r) override { guardar(r); }
    void registro(const Movimentacao& r) override { guardar(r); }
    void registro(const EventoAuditoria& r) override { guardar(r); }
    void registro(const Mensalista& r) override { guardar(r); }
    void registro(const PagamentoMensalidade& r) override { guardar(r); }
    void registro(const Turno& r) override { guardar(r); }
    void registro(const Contagem& r) override { guardar(r); }
    void registro(const ReservaVaga& r) override { guardar(r); }

private:
    template <typename R> void guardar(const R& r) {
        if (_guardar)
            _d.registro(r);
    }
    DestinoDados _d;
    bool _guardar = false;
};

// Gives the records of a package that `verificar` passed to a merge, kind
// after kind in the merge's order (see `RepositorioBackup::mesclarFluxo`):
// those `inicio` kept first, then the rest read from the text once. (Without
// `inicio`, the text is read twice.)
void alimentarMesclagem(QByteArrayView bytes, const InicioMesclagem& inicio,
                        ReceptorRegistros& mesclagem);
void alimentarMesclagem(const std::function<bool(const std::function<void(std::istream&)>&)>& ler,
                        const InicioMesclagem& inicio, ReceptorRegistros& mesclagem);

void alimentarMesclagem(QByteArrayView bytes, ReceptorRegistros& mesclagem);
// The same with the text read by `ler`, once per run of lists: `ler` gives
// the package's text to the function it is handed (true when it was read
// whole and sound).
void alimentarMesclagem(const std::function<bool(const std::function<void(std::istream&)>&)>& ler,
                        ReceptorRegistros& mesclagem);

} // namespace pacote_dados
} // namespace vallora
