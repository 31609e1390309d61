/* Suite database (BORVANTE): the tables and columns that NORVIDE reads and
   writes. The suite's real database holds many more tables and columns; this
   script creates only what this module touches, so that tests and the demo
   run against the same shapes the module meets in a pharmacy.

   Run by db/create-databases right after the "create database" statement
   (default character set WIN1252): text columns carry no character set of
   their own, exactly as in the suite. Text columns are VARCHAR so that values
   come back as they were written, without blank padding. */

SET NAMES WIN1252;
SET SQL DIALECT 3;

/* Products of every kind; NORVIDE lists the resale groups REV and REVI. */
CREATE TABLE COMPONEN (
    CODIGO              VARCHAR(20) NOT NULL,
    COMPONENTE          VARCHAR(70),
    GRUPO               VARCHAR(5),
    FAMILIA             VARCHAR(30),
    UNID                VARCHAR(4),
    CONTROLADA          VARCHAR(3),
    CUSTOUNITUS         DECIMAL(15,8),
    CUSTOUNITR          DECIMAL(15,8),
    MULTIPLICADOR       DECIMAL(15,8),
    DIVISORUNID         DECIMAL(15,8),
    PRECOUS             DECIMAL(15,8),
    PRECOR              DECIMAL(15,8),
    QDEESTOQUE          DOUBLE PRECISION,
    ESTOQUECRITICO      DOUBLE PRECISION,
    ESTOQUEMAXIMO       DOUBLE PRECISION,
    TRIBUTACAO          VARCHAR(3),
    ICMS                DECIMAL(15,8),
    FABRICANTE          VARCHAR(40),
    FORNECEDOR          VARCHAR(40),
    LOTE                VARCHAR(30),
    FATORCORRECAO       DECIMAL(15,8),
    DENSIDADE           DECIMAL(15,8),
    USAEXCIPIENTE       VARCHAR(1),
    DOSAGEMMIN          DECIMAL(15,8),
    DOSAGEMMAX          DECIMAL(15,8),
    DOSEMINPERC         DECIMAL(15,8),
    DOSEMAXPERC         DECIMAL(15,8),
    FICHATECNICA        BLOB SUB_TYPE 0 SEGMENT SIZE 80,
    EXCIPIENTE          VARCHAR(40),
    VALIDADE            TIMESTAMP,
    DCB                 VARCHAR(15),
    LISTA               VARCHAR(2),
    USOCONTINUO         VARCHAR(1),
    VALIDADEPRODMANIP   DECIMAL(15,8),
    FATORDILUICAO       DECIMAL(15,8),
    CORCAPSULA          VARCHAR(25),
    COMISSAO            DECIMAL(15,8),
    MEQ                 DECIMAL(15,8),
    GRUPOF              VARCHAR(1),
    TEMPOMANIP          INTEGER,
    BC                  DECIMAL(15,8),
    UNID_VENDA          VARCHAR(4),
    CUSTOFIXO           DECIMAL(15,8),
    USAR_FORMPRECO      VARCHAR(1),
    GRUPOS              VARCHAR(12),
    TIPORECEITA         VARCHAR(5),
    REGMSMEDICAM        VARCHAR(15),
    EXCIPIENTE2         VARCHAR(40),
    EXCIPIENTE3         VARCHAR(40),
    EXCIPIENTE4         VARCHAR(40),
    EXCIPIENTE5         VARCHAR(40),
    CLASSE              VARCHAR(20),
    DESCONTO            DECIMAL(15,8),
    CONDARMAZENA        VARCHAR(240),
    ALIQIPI             DECIMAL(15,8),
    ALIQISS             DECIMAL(15,8),
    BASEICMS            DECIMAL(15,8),
    SUBSTRIB            VARCHAR(1),
    LUCROST             DECIMAL(15,8),
    ICMSECF             DECIMAL(15,8),
    CST                 DECIMAL(15,8),
    NOMECIENTIFICO      VARCHAR(40),
    GRUPOPRECO          VARCHAR(60),
    CONSTRAINT PK_COMPONEN PRIMARY KEY (CODIGO)
);
/* Searches by description and the price-group update run over the whole table. */
CREATE INDEX IX_COMPONEN_COMPONENTE ON COMPONEN (COMPONENTE);
CREATE INDEX IX_COMPONEN_GRUPO ON COMPONEN (GRUPO);
CREATE INDEX IX_COMPONEN_GRUPOPRECO ON COMPONEN (GRUPOPRECO);
CREATE INDEX IX_COMPONEN_DCB ON COMPONEN (DCB);

/* Stock by lot. A lot is identified by product name, lot number and supplier
   (not by product code), which is why a rename has to follow the name here. */
CREATE TABLE ESTLOTE (
    DESCRICAO           VARCHAR(70) NOT NULL,
    LOTE                VARCHAR(30) NOT NULL,
    FORNECEDOR          VARCHAR(35) NOT NULL,
    CODIGO              VARCHAR(13),
    SALDOPREVISTO       DECIMAL(15,8),
    SALDOCORRENTE       DECIMAL(15,8),
    UNIDADE             VARCHAR(5),
    CODIGOEAN           VARCHAR(13),
    FABRICANTE          VARCHAR(35),
    VALIDADE            DATE,
    SITUACAO            VARCHAR(10),
    DENSIDADE           DECIMAL(15,8),
    FATORCORRECAO       DECIMAL(15,8),
    LABORATORIO         VARCHAR(20) NOT NULL,
    CONTROLADA          VARCHAR(3),
    PRECOCUSTO          DECIMAL(15,8),
    PRECOVENDA          DECIMAL(15,8),
    ESTOQUECUSTO        DECIMAL(15,8),
    ESTOQUEVENDA        DECIMAL(15,8),
    CONSTRAINT PK_ESTLOTE PRIMARY KEY (DESCRICAO, LOTE, FORNECEDOR)
);
CREATE INDEX IX_ESTLOTE_CODIGO ON ESTLOTE (CODIGO);

/* Laboratory (stock location) of each store, by the store's CNPJ. */
CREATE TABLE TABLAB (
    LABORATORIO         VARCHAR(20),
    LOJA                VARCHAR(14)
);

/* Manufacturers. */
CREATE TABLE FABRIC (
    CODIGO              INTEGER NOT NULL,
    NOME                VARCHAR(40),
    NOMEFANTASIA        VARCHAR(40),
    ENDERECO            VARCHAR(40),
    COMPLEMENTO         VARCHAR(40),
    CEP                 VARCHAR(10),
    CIDADE              VARCHAR(30),
    ESTADO              VARCHAR(2),
    TEL                 VARCHAR(20),
    FAX                 VARCHAR(20),
    E_MAIL              VARCHAR(40),
    SITE                VARCHAR(40),
    CNPJ                VARCHAR(20),
    IE                  VARCHAR(20),
    IM                  VARCHAR(20),
    PRAZO_PAGAMENTO     INTEGER,
    COMISSAO            DECIMAL(15,2),
    CONSTRAINT PK_FABRIC PRIMARY KEY (CODIGO)
);

/* Scientific or generic names. */
CREATE TABLE NOMECIE (
    CODIGONOMECIE       INTEGER NOT NULL,
    NOMECIENTIFICO      VARCHAR(40),
    CONSTRAINT PK_NOMECIE PRIMARY KEY (CODIGONOMECIE)
);

/* Price groups. */
CREATE TABLE GRUPOPRE (
    CODIGO              INTEGER NOT NULL,
    GRUPOPRECO          VARCHAR(60),
    CONSTRAINT PK_GRUPOPRE PRIMARY KEY (CODIGO)
);

/* Product families. */
CREATE TABLE FAMILIAS (
    CODIGO              INTEGER NOT NULL,
    FAMILIA             VARCHAR(30),
    MARGEM              DECIMAL(15,8),
    CONSTRAINT PK_FAMILIAS PRIMARY KEY (CODIGO)
);

/* Stock units. */
CREATE TABLE UNIDADES (
    UNIDADE             VARCHAR(4) NOT NULL,
    CONSTRAINT PK_UNIDADES PRIMARY KEY (UNIDADE)
);

/* Prescription types. */
CREATE TABLE TIPOREC (
    CODIGO              INTEGER NOT NULL,
    DESCRICAO           VARCHAR(80),
    CONSTRAINT PK_TIPOREC PRIMARY KEY (CODIGO)
);

/* Controlled-substance lists. */
CREATE TABLE LISTAS (
    LISTA               VARCHAR(5) NOT NULL,
    REGULAMENTACAO      VARCHAR(250),
    CONSTRAINT PK_LISTAS PRIMARY KEY (LISTA)
);

/* Users of the suite; USUARIO and SENHA hold the encoded credentials. */
CREATE TABLE USUARIOS (
    USUARIO             VARCHAR(30) NOT NULL,
    CODIGO              VARCHAR(10),
    SENHA               VARCHAR(12),
    ACESSO              VARCHAR(100),
    ARQUIVO             VARCHAR(8),
    LOGADO              VARCHAR(1),
    ESTACAO             VARCHAR(15),
    CONSIST_INICIAL     VARCHAR(1),
    DEFVIDEOQIR         INTEGER,
    CONSTRAINT PK_USUARIOS PRIMARY KEY (USUARIO)
);

/* Workstations; USUARIO holds the user's plain name. No key: the suite
   allows several rows per user and the first one found wins. */
CREATE TABLE ESTACOES (
    ESTACAO             VARCHAR(3) NOT NULL,
    DATBASNAM           VARCHAR(60),
    TIPO                VARCHAR(16),
    ATCAIXA             VARCHAR(60),
    ESVAZIAR            VARCHAR(3),
    EMUSO               VARCHAR(3),
    CAMINHOREQUISICAO   VARCHAR(80),
    CAMINHOOM           VARCHAR(80),
    CAMINHOECF          VARCHAR(80),
    CAMINHOSEQUENCIAL1  VARCHAR(80),
    CAMINHO2            VARCHAR(80),
    ROTULO1             VARCHAR(80),
    ROTULO2             VARCHAR(80),
    ROTULO3             VARCHAR(80),
    ROTULO4             VARCHAR(80),
    ROTULO5             VARCHAR(80),
    ROTULO6             VARCHAR(80),
    USUARIO             VARCHAR(60),
    CNPJ                VARCHAR(14)
);

/* Quality-control specifications and their links to products. */
CREATE TABLE ESPECIFICACOES (
    CODIGOESPEC         INTEGER NOT NULL,
    ENSAIO              VARCHAR(100),
    ESPECIFICACAO       VARCHAR(250),
    CONSTRAINT PK_ESPECIFICACOES PRIMARY KEY (CODIGOESPEC)
);

CREATE TABLE ENSAIOS (
    CODIGOCOMP          VARCHAR(10),
    CODIGOESPEC         INTEGER
);
CREATE INDEX IX_ENSAIOS_CODIGOCOMP ON ENSAIOS (CODIGOCOMP);

/* Registered industrialised medicines (SNGPC). */
CREATE TABLE REGMS (
    REGMS               VARCHAR(15) NOT NULL,
    PRODUTO             VARCHAR(70),
    APRESENTACAO        VARCHAR(100),
    FORNECEDOR          VARCHAR(40),
    CNPJFORNECEDOR      VARCHAR(20),
    ANTIMICROBIANO      VARCHAR(1),
    CONSTRAINT PK_REGMS PRIMARY KEY (REGMS)
);

/* Sale items: codprod holds the code of the product sold. */
CREATE TABLE ITENS (
    ID                  INTEGER NOT NULL,
    CODPROD             VARCHAR(20),
    DESCRICAO           VARCHAR(70),
    QUANTIDADE          DECIMAL(15,4),
    VALOR               DECIMAL(15,2),
    CONSTRAINT PK_ITENS PRIMARY KEY (ID)
);
CREATE INDEX IX_ITENS_CODPROD ON ITENS (CODPROD);

/* Other tables of the suite that refer to a product by its name. Only the
   name column matters to NORVIDE (a product rename is carried into each). */
CREATE TABLE FORMULAS (
    ID                  INTEGER NOT NULL,
    FORMULA             VARCHAR(70),
    CONSTRAINT PK_FORMULAS PRIMARY KEY (ID)
);

CREATE TABLE COMPFORM (
    ID                  INTEGER NOT NULL,
    COMPONENTE          VARCHAR(70),
    CONSTRAINT PK_COMPFORM PRIMARY KEY (ID)
);

CREATE TABLE COMPEDID (
    ID                  INTEGER NOT NULL,
    COMPONENTE          VARCHAR(70),
    CONSTRAINT PK_COMPEDID PRIMARY KEY (ID)
);

CREATE TABLE MOVEST (
    ID                  INTEGER NOT NULL,
    DESCRICAO           VARCHAR(70),
    CONSTRAINT PK_MOVEST PRIMARY KEY (ID)
);

CREATE TABLE COMPRAS (
    ID                  INTEGER NOT NULL,
    COMPONENTE          VARCHAR(70),
    CONSTRAINT PK_COMPRAS PRIMARY KEY (ID)
);

CREATE TABLE CONDESP (
    ID                  INTEGER NOT NULL,
    SUBSTANCIA          VARCHAR(70),
    CONSTRAINT PK_CONDESP PRIMARY KEY (ID)
);

CREATE TABLE DCB (
    ID                  INTEGER NOT NULL,
    DESCRICAO           VARCHAR(70),
    CONSTRAINT PK_DCB PRIMARY KEY (ID)
);

CREATE TABLE INCOMPAT (
    ID                  INTEGER NOT NULL,
    SUBSTANCIA          VARCHAR(70),
    CONSTRAINT PK_INCOMPAT PRIMARY KEY (ID)
);

CREATE TABLE ITENSASS (
    ID                  INTEGER NOT NULL,
    SUBSTANCIA          VARCHAR(70),
    CONSTRAINT PK_ITENSASS PRIMARY KEY (ID)
);

CREATE TABLE PERDAS (
    ID                  INTEGER NOT NULL,
    COMPONENTE          VARCHAR(70),
    CONSTRAINT PK_PERDAS PRIMARY KEY (ID)
);

CREATE TABLE SINONIMO (
    ID                  INTEGER NOT NULL,
    APELIDO             VARCHAR(70),
    CONSTRAINT PK_SINONIMO PRIMARY KEY (ID)
);

COMMIT;
