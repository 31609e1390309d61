/* Manual database (c:\borvante\Tutorial.bd): the pages of the operating
   manual. Run by db/create-databases right after "create database". */

SET NAMES WIN1252;
SET SQL DIALECT 3;

CREATE TABLE TUTORIAL (
    ASSUNTO             VARCHAR(60) NOT NULL,
    PAGINA              INTEGER NOT NULL,
    TEXTO               VARCHAR(1000),
    CONSTRAINT PK_TUTORIAL PRIMARY KEY (ASSUNTO, PAGINA)
);

COMMIT;
