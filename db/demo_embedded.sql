-- Loaded only into the private database that scripts/run creates: one demonstration client, so that
-- a first start has a client to work with. A firm's own installation enters its clients itself.
SET NAMES latin1;
INSERT IGNORE INTO `ente` (`ente_id`, `ente_nome`) VALUES (1, 'ENTE DIMOSTRATIVO');
