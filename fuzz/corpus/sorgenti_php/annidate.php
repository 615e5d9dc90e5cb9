<?php $a = $_GET[$_POST['k']]; if (isset($x, $_GET[1])) $_GET[2] .= 3; ?>
<<<X
