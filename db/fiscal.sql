/* Fiscal point-of-sale database (TALVEXA PAF-ECF): the product table that
   NORVIDE fills, and the sale-detail table whose rows keep sold products from
   being deleted. The point-of-sale system owns many more tables; only these
   two matter to NORVIDE.

   Run by db/create-databases right after the "create database" statement
   (default character set WIN1252). */

SET NAMES WIN1252;
SET SQL DIALECT 3;

CREATE TABLE PRODUTO (
    ID                      INTEGER NOT NULL,
    ID_UNIDADE_PRODUTO      INTEGER NOT NULL,
    GTIN                    VARCHAR(14),
    CODIGO_INTERNO          VARCHAR(20),
    NOME                    VARCHAR(100),
    DESCRICAO               VARCHAR(250),
    DESCRICAO_PDV           VARCHAR(30),
    VALOR_VENDA             DECIMAL(15,6),
    QTD_ESTOQUE             DECIMAL(15,6),
    QTD_ESTOQUE_ANTERIOR    DECIMAL(15,6),
    ESTOQUE_RESERVADO       DECIMAL(15,6),
    ESTOQUE_MIN             DECIMAL(15,6),
    ESTOQUE_MAX             DECIMAL(15,6),
    IAT                     VARCHAR(1),
    IPPT                    VARCHAR(1),
    NCM                     VARCHAR(8),
    TIPO_ITEM_SPED          VARCHAR(2),
    DATA_ESTOQUE            DATE,
    TAXA_IPI                DECIMAL(15,6),
    TAXA_ISSQN              DECIMAL(15,6),
    TAXA_PIS                DECIMAL(15,6),
    TAXA_COFINS             DECIMAL(15,6),
    TAXA_ICMS               DECIMAL(15,6),
    CST                     VARCHAR(3),
    CSOSN                   VARCHAR(4),
    TOTALIZADOR_PARCIAL     VARCHAR(10),
    ECF_ICMS_ST             VARCHAR(4),
    CODIGO_BALANCA          INTEGER,
    PAF_P_ST                VARCHAR(1),
    HASH_TRIPA              VARCHAR(32),
    HASH_INCREMENTO         INTEGER,
    HORA_AT                 VARCHAR(8),
    HASH                    VARCHAR(50),
    TIPO_PRODUTO            VARCHAR(30),
    ID_IMPRESSORA_MESA      INTEGER,
    ID_IMPRESSORA_CARTAO    INTEGER,
    ID_IMPRESSORA_BALCAO    INTEGER,
    ID_IMPRESSORA_DELIVERY  INTEGER,
    CNPJ                    VARCHAR(14),
    INTEGRADOR              VARCHAR(1),
    USA_BALANCA             VARCHAR(1),
    ATIVO                   VARCHAR(1),
    ACRE                    VARCHAR(1),
    IMPOSTO                 DECIMAL(15,6),
    ID_GRUPO                INTEGER,
    CSOSN_SIMPLES           VARCHAR(10),
    CFOP                    VARCHAR(10),
    CAMPOEXP2               INTEGER,
    CAMPOEXE2               INTEGER,
    ATIVO_SIM               INTEGER,
    PRODUZIDO               VARCHAR(1),
    IMPOSTO_ESTADUAL        DECIMAL(15,6),
    CEST                    VARCHAR(8),
    PIS_TIPO_ALIQ           INTEGER,
    COFINS_TIPO_ALIQ        INTEGER,
    PIS_CST                 VARCHAR(3),
    COFINS_CST              VARCHAR(3),
    PIS_ALIQUOTA            DECIMAL(15,2),
    COFINS_ALIQUOTA         DECIMAL(15,2),
    CONSTRAINT PK_PRODUTO PRIMARY KEY (ID)
);
CREATE INDEX IX_PRODUTO_CODIGO_INTERNO ON PRODUTO (CODIGO_INTERNO);

/* Items of the sales issued at the point of sale. The foreign key is what
   makes "delete from PRODUTO" fail once a product has been sold. */
CREATE TABLE ECF_VENDA_DETALHE (
    ID                      INTEGER NOT NULL,
    ID_PRODUTO              INTEGER NOT NULL,
    QUANTIDADE              DECIMAL(15,6),
    VALOR_UNITARIO          DECIMAL(15,6),
    VALOR_TOTAL             DECIMAL(15,6),
    CONSTRAINT PK_ECF_VENDA_DETALHE PRIMARY KEY (ID),
    CONSTRAINT FK_ECF_VENDA_DETALHE_PRODUTO FOREIGN KEY (ID_PRODUTO) REFERENCES PRODUTO (ID)
);

COMMIT;
