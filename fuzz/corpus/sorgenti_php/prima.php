<html><body>$_GET['fuori'] à</body>
<?php
// $_GET['commento'] ?> <p>$_POST['html']</p>
<?php $id = $_GET['id']; $n = $_GET['n'];
if (isset($_GET['id'])) $x = $_POST['x'];/* $_GET['a']
   $_POST['b'] */ $c = $_GET['c'];
$t = <<<EOT
  valore $_GET[h]
EOT;
$u = <<<'NOW'
$_GET['n']
NOW;
$_POST['scritto'] = trim($_POST['letto']);
echo "cittÃ  {$_GET['s']}"; $k = $_GET[$c[0]];
$z = CLEAN_VAR($_GET['z']);