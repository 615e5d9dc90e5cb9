<?php $x = <<<$_GET['a'] . isset(
CLEAN_VAR($y) . $_GET['b'];