-- Collision shapes. A box's pos is the centre of its bottom face; a sphere's pos its
-- centre; a mesh names a collision mesh of mesh/ without '.x'. A class listed nowhere
-- collides as its own mesh.

colliders = {
	{ name='bridge', cols={
		{ clazz='box', size={8,0.75,16}, pos={0,-0.6,8}, rot={0,0,0,1} },
		{ clazz='box', size={0.8,3.4,0.8}, pos={-2.8,-4,1.5}, rot={0,0,0,1} },
		{ clazz='box', size={0.8,3.4,0.8}, pos={2.8,-4,1.5}, rot={0,0,0,1} },
		{ clazz='box', size={0.8,3.4,0.8}, pos={-2.8,-4,14.5}, rot={0,0,0,1} },
		{ clazz='box', size={0.8,3.4,0.8}, pos={2.8,-4,14.5}, rot={0,0,0,1} },
	} },
	{ name='pillar', cols={
		{ clazz='box', size={1,4,1}, pos={0,0,0}, rot={0,0,0,1} },
	} },
	{ name='platform', cols={
		{ clazz='box', size={16,0.65,16}, pos={0,-0.5,8}, rot={0,0,0,1} },
	} },
	{ name='road_crossing', cols={
		{ clazz='box', size={16,0.65,16}, pos={0,-0.5,8}, rot={0,0,0,1} },
	} },
	{ name='road_ramp', cols={
		{ clazz='mesh', name='road_ramp_col', pos={0,0,0}, rot={0,0,0,1} },
	} },
	{ name='road_start', cols={
		{ clazz='box', size={8,0.65,8}, pos={0,-0.5,4}, rot={0,0,0,1} },
		{ clazz='box', size={0.5,6.1,0.5}, pos={-4.45,-0.5,4}, rot={0,0,0,1} },
		{ clazz='box', size={0.5,6.1,0.5}, pos={4.45,-0.5,4}, rot={0,0,0,1} },
		{ clazz='box', size={8.4,1.6,0.4}, pos={0,4,4}, rot={0,0,0,1} },
	} },
	{ name='road_straight', cols={
		{ clazz='box', size={8,0.65,8}, pos={0,-0.5,4}, rot={0,0,0,1} },
	} },
	{ name='road_tjunction', cols={
		{ clazz='box', size={16,0.65,16}, pos={0,-0.5,8}, rot={0,0,0,1} },
	} },
	{ name='wall', cols={
		{ clazz='box', size={0.8,1,8}, pos={0,0,4}, rot={0,0,0,1} },
	} },
	{ name='barrel', cols={
		{ clazz='sphere', radius=0.55, pos={0,0.55,0} },
	} },
	{ name='crate', cols={
		{ clazz='box', size={1,1,1}, pos={0,0,0}, rot={0,0,0,1} },
	} },
	{ name='lamp_post', cols={
		{ clazz='box', size={0.5,5.5,0.5}, pos={0,0,0}, rot={0,0,0,1} },
		{ clazz='sphere', radius=0.4, pos={1.25,5.35,0} },
	} },
	{ name='tyre_stack', cols={
		{ clazz='mesh', name='tyre_stack_col', pos={0,0,0}, rot={0,0,0,1} },
	} },
}
