#include "database/leitura.h"

namespace vallora::detalhe {

std::optional<Instante> dataDeUtf8(const Cursor& c, int i) {
    // A stored date is a short ASCII text: read in place, without building
    // a QString.
    return vallora::dataDeUtf8(c.utf8(i));
}

std::vector<int> posicoesDaTabela(const Cursor& c, const void* tabela, const QString& prefixo) {
    const auto& d = *static_cast<const DescricaoTabela*>(tabela);
    std::vector<int> p;
    p.reserve(d.colunas.size());
    for (const auto& col : d.colunas)
        p.push_back(c.posicao(prefixo.isEmpty() ? col.nomeSql : prefixo + u'.' + col.nomeSql));
    return p;
}

} // namespace vallora::detalhe
