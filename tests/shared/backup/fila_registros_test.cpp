// The queue between the package's reading and the merge: every record in
// order across slices, the reading's failure after the records read before
// it, a merge that stops early releasing the reading; and the Base64 of the
// deciphered text decoded as Qt decodes it.

#include "../../database/daos/mesclagem_teste.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/cifra_backup.h"
#include "shared/backup/fila_registros.h"

#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace vallora {
namespace {

using namespace pacote_teste;

// Keeps the ids of what it gets, in order.
class Ids : public ReceptorRegistros {
public:
    QStringList ids;
    void registro(const Estacionamento& r) override { ids << r.id; }
    void registro(const Usuario& r) override { ids << r.id; }
    void registro(const Vaga& r) override { ids << r.id; }
    void registro(const Veiculo& r) override { ids << r.id; }
    void registro(const TabelaPreco& r) override { ids << r.id; }
    void registro(const FaixaPreco& r) override { ids << r.id; }
    void registro(const Movimentacao& r) override { ids << r.id; }
    void registro(const EventoAuditoria& r) override { ids << r.id; }
    void registro(const Mensalista& r) override { ids << r.id; }
    void registro(const PagamentoMensalidade& r) override { ids << r.id; }
    void registro(const Turno& r) override { ids << r.id; }
    void registro(const Contagem& r) override { ids << r.id; }
    void registro(const ReservaVaga& r) override { ids << r.id; }
};

// Gives `n` movements, then the lot, then throws when `falhar` is set.
void ler(ReceptorRegistros& r, int n, bool falhar) {
    for (int i = 0; i < n; ++i)
        r.registro(movimentacao(QStringLiteral("m%1").arg(i)));
    r.registro(lote());
    if (falhar)
        throw RegraNegocioException(QStringLiteral("corrompido"));
}

TEST(FilaRegistros, TudoNaOrdemEAFalhaDaLeituraDepoisDoQueFoiLido) {
    const struct {
        const char* nome;
        int registros;
        size_t tamanho, limite;
        bool falhar;
    } casos[] = {
        {"nenhum movimento", 0, 4, 2, false}, {"menos que uma fatia", 3, 4, 2, false},
        {"fatias exatas", 8, 4, 1, false},    {"muitas fatias e fila curta", 1000, 7, 1, false},
        {"falha no fim", 50, 4, 2, true},     {"falha sem fatia cheia", 1, 4, 2, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        FilaRegistros fila(caso.tamanho, caso.limite);
        std::thread leitura([&] {
            fila.produzir([&](ReceptorRegistros& r) { ler(r, caso.registros, caso.falhar); });
        });
        Ids ids;
        if (caso.falhar)
            EXPECT_THROW(fila.entregar(ids), RegraNegocioException);
        else
            fila.entregar(ids);
        leitura.join();
        QStringList esperado;
        for (int i = 0; i < caso.registros; ++i)
            esperado << QStringLiteral("m%1").arg(i);
        esperado << QStringLiteral("e1");
        EXPECT_EQ(ids.ids, esperado);
    }
}

// The merge fails on a record (or is refused before any): the reading,
// waiting for room, stops instead of waiting for ever, and its end throws
// nothing.
TEST(FilaRegistros, MesclagemQueParaLiberaALeitura) {
    for (const bool algumLido : {false, true}) {
        SCOPED_TRACE(algumLido);
        FilaRegistros fila(2, 1);
        bool terminou = false;
        std::thread leitura([&] {
            fila.produzir([&](ReceptorRegistros& r) { ler(r, 10'000, false); });
            terminou = true;
        });
        if (algumLido) {
            class Falha : public Ids {
            public:
                void registro(const Movimentacao&) override { throw std::runtime_error("sql"); }
            } falha;
            EXPECT_THROW(fila.entregar(falha), std::runtime_error);
        }
        fila.cancelar();
        leitura.join();
        EXPECT_TRUE(terminou);
    }
}

TEST(DecodificarBase64, OsMesmosBytesDoQt) {
    std::mt19937 aleatorio(7);
    QByteArray saida = QByteArray(5, 'x'); // reused memory is overwritten
    for (int n = 0; n <= 70; ++n) {
        QByteArray bytes(n, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(aleatorio());
        const QByteArray texto = bytes.toBase64();
        ASSERT_TRUE(decodificarBase64(texto.constData(), texto.size(), saida)) << n;
        EXPECT_EQ(saida, bytes) << n;
    }
    // Anything but padded groups of four is refused (the envelope's walk
    // lets only those through; Qt would also read "QUJ").
    for (const char* ruim :
         {"QUJD?", "QUJ", "QU=D", "Q===", "QQ==QUJD", "QUJD QUJD", "====", "QU\nJD"}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(decodificarBase64(ruim, qint64(qstrlen(ruim)), saida));
    }
}

} // namespace
} // namespace vallora
