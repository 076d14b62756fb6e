-- The body's shapes (the chassis mass is added by the game) and the wheels.

colliders = {
	{ name='body', cols={
		{ clazz='box', size={2,0.5,4}, pos={0,-1.25,0}, rot={0,0,0,1} },
		{ clazz='box', size={1.6,1.2,1.4}, pos={0,-0.8,-0.1}, rot={0,0,0,1} },
	} },
	{ name='wheel_fr', cols={
		{ clazz='sphere', radius=0.45, pos={0,0,0} },
	} },
	{ name='wheel_fl', cols={
		{ clazz='sphere', radius=0.45, pos={0,0,0} },
	} },
	{ name='wheel_br', cols={
		{ clazz='sphere', radius=0.45, pos={0,0,0} },
	} },
	{ name='wheel_bl', cols={
		{ clazz='sphere', radius=0.45, pos={0,0,0} },
	} },
}
