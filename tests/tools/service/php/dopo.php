<html><body>$_GET['fuori'] à</body>
<?php
// $_GET['commento'] ?> <p>$_POST['html']</p>
<?php $id = CLEAN_VAR($_GET['id']); $n = CLEAN_VAR($_GET['n']);
if (isset($_GET['id'])) $x = CLEAN_VAR($_POST['x']);/* $_GET['a']
   $_POST['b'] */ $c = CLEAN_VAR($_GET['c']);
$t = <<<EOT
  valore $_GET[h]
EOT;
$u = <<<'NOW'
$_GET['n']
NOW;
$_POST['scritto'] = trim(CLEAN_VAR($_POST['letto']));
echo "cittÃ  {$_GET['s']}"; $k = CLEAN_VAR($_GET[$c[0]]);
$z = CLEAN_VAR($_GET['z']);